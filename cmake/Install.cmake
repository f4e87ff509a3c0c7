include(CMakePackageConfigHelpers)

install(TARGETS varno EXPORT varnoTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES include/varno.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/varno DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(EXISTS ${PROJECT_SOURCE_DIR}/include/teska.h)
  install(FILES include/teska.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endif()

install(EXPORT varnoTargets NAMESPACE varno:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/varno)
configure_package_config_file(cmake/varnoConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/varnoConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/varno)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/varnoConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/varnoConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/varnoConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/varno)

configure_file(cmake/varno.pc.in ${CMAKE_CURRENT_BINARY_DIR}/varno.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/varno.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
