# Run by cpack as it stages the .deb (CPACK_INSTALL_SCRIPTS, set in
# cpack_project_config.cmake): puts lintian's overrides under the package's name,
# where lintian looks for them. They mean something only inside a .deb, so neither
# cmake --install nor the .tar.gz gets them.
file(INSTALL ${CPACK_VORNEL_LINTIAN_OVERRIDES}
     DESTINATION ${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_VORNEL_DATAROOTDIR}/lintian/overrides
     RENAME ${CPACK_PACKAGE_NAME}
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
