# SPDX-License-Identifier: MIT
# Configures SOURCE into BUILD with ISLES_GRID_VECTOR_MATHS off, as the build running the
# tests is configured otherwise (generator, compiler, build type), and builds PROGRAMS.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DISLES_GRID_VECTOR_MATHS=OFF -DISLES_GRID_WERROR=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_pybind11=ON
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${PROGRAMS}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
