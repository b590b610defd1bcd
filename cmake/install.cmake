# `cmake --install` gives the library and its header, the command, the Java glue, and a package
# with the target Tamrik::tamrik. The installed tree can be moved.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

file(RELATIVE_PATH libraries ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(tamrik-command PROPERTIES INSTALL_RPATH "$ORIGIN/${libraries}")
set_target_properties(tamrik_jni PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS tamrik EXPORT Tamrik INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS tamrik-command tamrik_jni)
# Loaded by the runtime from beside its own library.
install(TARGETS yasio LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/tamrik TYPE INCLUDE)
install(FILES ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/tamrik.jar TYPE LIB)

set(package ${CMAKE_INSTALL_LIBDIR}/cmake/Tamrik)
write_basic_package_version_file(TamrikConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(EXPORT Tamrik NAMESPACE Tamrik:: FILE TamrikConfig.cmake DESTINATION ${package})
install(FILES ${PROJECT_BINARY_DIR}/TamrikConfigVersion.cmake DESTINATION ${package})
