# Prints what the build reads from one Build.cs: cmake -DBUILD_CS=<file> -DMODULE=<name> -P PrintBuildCs.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/HostPlugin.cmake")
host_read_build_cs("${BUILD_CS}" "${MODULE}" Public Private)
list(JOIN Public ", " Public)
list(JOIN Private ", " Private)
message("Public=[${Public}] Private=[${Private}]")
