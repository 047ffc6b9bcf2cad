# tolvane-levels: generates, verifies, solves and measures path-puzzle level packs (see data/README.md).
find_package(CLI11 CONFIG REQUIRED)
add_executable(tolvane-levels ${CMAKE_CURRENT_LIST_DIR}/LevelTool.cpp)
target_link_libraries(tolvane-levels PRIVATE pathpuzzle_levels CLI11::CLI11)
find_package(Threads REQUIRED)
target_link_libraries(tolvane-levels PRIVATE Threads::Threads)
