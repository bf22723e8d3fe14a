# Read by cpack before each generator packs (CPACK_PROJECT_CONFIG_FILE). Its archive
# writers give every member the time SOURCE_DATE_EPOCH names, so a caller who did not
# set it gets the project's own (see source_date_epoch.cmake); and the .deb alone
# gets lintian's overrides.
include(${CPACK_VORNEL_SOURCE_DIR}/cmake/source_date_epoch.cmake)
vornel_source_date_epoch(${CPACK_VORNEL_SOURCE_DIR} vornel_epoch)
set(ENV{SOURCE_DATE_EPOCH} ${vornel_epoch})

if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_VORNEL_LINTIAN_OVERRIDES)
  set(CPACK_INSTALL_SCRIPTS ${CPACK_VORNEL_SOURCE_DIR}/cmake/deb_lintian_overrides.cmake)
endif()
