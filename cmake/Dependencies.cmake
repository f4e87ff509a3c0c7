# Outside packages, all from Debian. Each failure names the package to install.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(ZLIB)
if(NOT ZLIB_FOUND)
  message(FATAL_ERROR "zlib not found: install the Debian package zlib1g-dev")
endif()

pkg_check_modules(LUA51 lua5.1)
if(NOT LUA51_FOUND)
  message(FATAL_ERROR "Lua 5.1 not found: install the Debian package liblua5.1-0-dev")
endif()
find_library(LUABITOP_LIB NAMES lua5.1-bitop liblua5.1-bitop.a)
if(NOT LUABITOP_LIB)
  message(FATAL_ERROR "LuaBitOp not found: install the Debian package lua-bitop-dev")
endif()

add_library(varno_deps INTERFACE)
target_include_directories(varno_deps INTERFACE ${LUA51_INCLUDE_DIRS})
target_link_libraries(varno_deps INTERFACE ${LUABITOP_LIB} ${LUA51_LINK_LIBRARIES}
  ZLIB::ZLIB Threads::Threads ${CMAKE_DL_LIBS} m)

# OpenMP (libgomp) for the parallel regions of the library.
find_package(OpenMP)
if(NOT OpenMP_CXX_FOUND)
  message(FATAL_ERROR "OpenMP not found: install the Debian package libgomp1 (with g++)")
endif()
target_link_libraries(varno_deps INTERFACE OpenMP::OpenMP_CXX)

# LAPACK and BLAS (reference implementation) for the dense matrix functions,
# the regression and the correlation samplers.
find_package(LAPACK)
if(NOT LAPACK_FOUND)
  message(FATAL_ERROR "LAPACK not found: install the Debian packages liblapack-dev and libblas-dev")
endif()
target_link_libraries(varno_deps INTERFACE ${LAPACK_LIBRARIES} ${BLAS_LIBRARIES})

# ARPACK (symmetric Lanczos, dsaupd/dseupd) for the eigenvalues of quadratic
# matrices and of the basis.
find_library(ARPACK_LIB NAMES arpack)
if(NOT ARPACK_LIB)
  message(FATAL_ERROR "ARPACK not found: install the Debian package libarpack2-dev")
endif()
target_link_libraries(varno_deps INTERFACE ${ARPACK_LIB})

# SuiteSparse: LDL for the LDL back end of the sparse factorization package,
# CHOLMOD for its benchmark.
find_path(SUITESPARSE_INCLUDE_DIR NAMES ldl.h PATH_SUFFIXES suitesparse)
find_library(SUITESPARSE_LDL_LIB NAMES ldl)
find_library(SUITESPARSE_CHOLMOD_LIB NAMES cholmod)
if(NOT SUITESPARSE_INCLUDE_DIR OR NOT SUITESPARSE_LDL_LIB OR NOT SUITESPARSE_CHOLMOD_LIB)
  message(FATAL_ERROR "SuiteSparse (LDL, CHOLMOD) not found: install the Debian package libsuitesparse-dev")
endif()
target_include_directories(varno_deps INTERFACE ${SUITESPARSE_INCLUDE_DIR})
target_link_libraries(varno_deps INTERFACE ${SUITESPARSE_LDL_LIB})
