# The plain core: the model, the observed data, the sweep and the fit, the files and what every
# part uses. It needs no window: it links Qt's core alone. The main build and the fuzz build
# both take it from here, so neither keeps a list of its sources by hand.
set(CORVANE_CORE_FOLDERS model observed sweep files common)
set(CORVANE_CORE_SOURCES)
foreach(folder ${CORVANE_CORE_FOLDERS})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CORVANE_SOURCE_ROOT}/src/${folder}/*.cpp
         ${CORVANE_SOURCE_ROOT}/src/${folder}/*.h)
    list(APPEND CORVANE_CORE_SOURCES ${folder_sources})
endforeach()

find_package(Qt5 5.15 REQUIRED COMPONENTS Core)
find_package(Threads REQUIRED)
# the refinement beyond the grid: NLopt's C++ interface
find_path(NLOPT_INCLUDE_DIR nlopt.hpp REQUIRED)
find_library(NLOPT_CXX_LIBRARY nlopt_cxx REQUIRED)

add_library(corvane_core STATIC ${CORVANE_CORE_SOURCES})
target_include_directories(corvane_core PUBLIC ${CORVANE_SOURCE_ROOT}/src)
target_include_directories(corvane_core PRIVATE ${NLOPT_INCLUDE_DIR})
target_link_libraries(corvane_core PUBLIC Qt5::Core ${NLOPT_CXX_LIBRARY} Threads::Threads)
target_compile_options(corvane_core PRIVATE -Wall -Wextra)
# The model's day step is inline, compiled into every caller: its arithmetic is rounded as
# written everywhere, with no fused multiply-add, so the window, the command line and the
# tests get the same numbers on every machine, bit for bit.
target_compile_options(corvane_core PUBLIC -ffp-contract=off)
