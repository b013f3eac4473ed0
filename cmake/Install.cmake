# `cmake --install` installs the platform beside the program: the two libraries, the form
# compiler, the public headers under include/brindlow, a CMake package (find_package(Brindlow)),
# a pkg-config file (brindlow-ui), the documentation, the examples and the editor files.
include(CMakePackageConfigHelpers)

# The package carries the platform's version, the first three parts of the project's.
set(BRINDLOW_PACKAGE_VERSION
    ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(BRINDLOW_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Brindlow)

# Public headers, by directory; the internals of drawing and of the backends (the SDL backend
# beyond its one header, what the backends share, the X11 and Wayland code) stay private, and so do
# the two helpers of the stream readers. A header installed here must include only headers
# installed here (a test compiles each on its own against the installed package).
# Directories go with their subdirectories: text/ brings its system part, whose headers need
# neither FreeType's nor fontconfig's.
set(BRINDLOW_PUBLIC_HEADER_DIRS
    base platform rtti scene animation stream application backends/headless text)
set(BRINDLOW_PRIVATE_HEADERS stream/ByteReader.h stream/FormTextLexer.h)
set(BRINDLOW_PUBLIC_SDL_HEADERS backends/sdl/SdlPlatform.h)

foreach(dir ${BRINDLOW_PUBLIC_HEADER_DIRS})
  set(excluded)
  foreach(private ${BRINDLOW_PRIVATE_HEADERS})
    get_filename_component(private_dir ${private} DIRECTORY)
    if(private_dir STREQUAL dir)
      get_filename_component(private_name ${private} NAME)
      list(APPEND excluded PATTERN ${private_name} EXCLUDE)
    endif()
  endforeach()
  install(DIRECTORY ui/${dir}/ DESTINATION ${BRINDLOW_INCLUDE_DIR}/ui/${dir}
          FILES_MATCHING PATTERN "*.h" ${excluded})
endforeach()
foreach(header ${BRINDLOW_PUBLIC_SDL_HEADERS})
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ui/${header} DESTINATION ${BRINDLOW_INCLUDE_DIR}/ui/${dir})
endforeach()

install(TARGETS ui ui_sdl formc EXPORT BrindlowTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT BrindlowTargets NAMESPACE Brindlow:: DESTINATION ${BRINDLOW_CMAKE_DIR})

configure_package_config_file(cmake/BrindlowConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/BrindlowConfig.cmake
                              INSTALL_DESTINATION ${BRINDLOW_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/BrindlowConfigVersion.cmake
                                 VERSION ${BRINDLOW_PACKAGE_VERSION}
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/BrindlowConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/BrindlowConfigVersion.cmake
              cmake/BrindlowForms.cmake
        DESTINATION ${BRINDLOW_CMAKE_DIR})

# pkg-config: the libraries are static, so everything they need is in Libs and Requires.
set(BRINDLOW_PC_LIBS "${CMAKE_DL_LIBS}")
if(BRINDLOW_PC_LIBS)
  list(TRANSFORM BRINDLOW_PC_LIBS PREPEND "-l")
endif()
set(BRINDLOW_PC_REQUIRES "freetype2 fontconfig")
if(BRINDLOW_REFERENCE_RENDERER)
  string(APPEND BRINDLOW_PC_REQUIRES " cairo")
endif()
if(X11_FOUND)
  string(APPEND BRINDLOW_PC_REQUIRES " x11 xext")
endif()
if(WAYLAND_FOUND)
  string(APPEND BRINDLOW_PC_REQUIRES " wayland-client")
endif()
string(STRIP "${BRINDLOW_PC_REQUIRES}" BRINDLOW_PC_REQUIRES)
file(RELATIVE_PATH BRINDLOW_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" BRINDLOW_PC_TO_PREFIX "${BRINDLOW_PC_TO_PREFIX}")
configure_file(cmake/brindlow-ui.pc.in ${CMAKE_CURRENT_BINARY_DIR}/brindlow-ui.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/brindlow-ui.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The documentation (with the pictures it shows) and the examples, for someone building on the
# installed platform, under share/doc/brindlow; the editor files for forms under
# share/brindlow/editors, where an editor's settings can point (docs/platform.md says how).
set(BRINDLOW_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/brindlow)
install(DIRECTORY docs/ DESTINATION ${BRINDLOW_DOC_DIR}
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png" PATTERN "*.gif")
install(DIRECTORY examples/ DESTINATION ${BRINDLOW_DOC_DIR}/examples)
install(DIRECTORY editors/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/brindlow/editors)
