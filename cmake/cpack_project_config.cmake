# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE). Its archive writers give
# every member the time SOURCE_DATE_EPOCH names, so a caller who did not set it gets
# the project's own (see source_date_epoch.cmake).
include(${CPACK_VORNEL_SOURCE_DIR}/cmake/source_date_epoch.cmake)
vornel_source_date_epoch(${CPACK_VORNEL_SOURCE_DIR} vornel_epoch)
set(ENV{SOURCE_DATE_EPOCH} ${vornel_epoch})
