# The package tests' fixture: the Debian package of this build, made afresh in PACKAGE_DIR
# (cmake -DBUILD_DIR=... -DPACKAGE_DIR=... -P MakePackage.cmake). Where the machine has no
# dpkg-shlibdeps to find the package's dependencies it says so, which the test takes as skipped.
find_program(shlibdeps dpkg-shlibdeps)
if(NOT shlibdeps)
    message(FATAL_ERROR "No package to test: dpkg-shlibdeps (Debian's dpkg-dev) is not installed")
endif()
file(REMOVE_RECURSE ${PACKAGE_DIR})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B ${PACKAGE_DIR}
        --config ${BUILD_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed (${status})")
endif()
