# The Debian package `make package` builds (CPack): what cmake --install lays out, with the
# libraries the game links found by dpkg-shlibdeps and the typefaces it draws its text with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME road-trot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Road Trot")
set(CPACK_PACKAGE_CONTACT "Road Trot <games@roadtrot.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-touch arcade game: roll a cube across a busy road")
set(CPACK_PACKAGE_DESCRIPTION "A casual one-touch arcade game in 3D: a cube rolls across a nine-lane road
between the cars. Hold the right half of the window to run and the left half
to brake. Endless waves, stages with their own rules, daily challenges and
rewards, characters to collect and six languages.")
set(CPACK_PACKAGE_FILE_NAME road-trot_${PROJECT_VERSION}_amd64)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://roadtrot.example)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: the software OpenGL driver for machines without one,
# and the typefaces.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, fonts-comfortaa, fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Installed under /usr, as a distribution's package is.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
