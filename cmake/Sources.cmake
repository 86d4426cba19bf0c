# The source lists of the engine layer and the game: the main build's libraries, and the fuzz
# targets' build (tests/fuzz), which compiles the same files with clang's fuzzing instrumentation.
get_filename_component(RT_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# The engine layer: knows nothing of the game.
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS ${RT_ROOT}/src/platform/*.cpp)
# The counting global operator new and delete go into each executable once, not into a library.
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/src/platform/core/(AllocationHooks|SanitizerDefaults)\\.cpp$")
# The X11 headers behind GLX define Bool, Status and None as macros: that file builds on its own,
# away from the code that uses those words.
set_source_files_properties(${RT_ROOT}/src/platform/sdl/GlxCopySubBuffer.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# The game: every subsystem folder, one library.
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
     ${RT_ROOT}/src/flow/*.cpp ${RT_ROOT}/src/world/*.cpp ${RT_ROOT}/src/traffic/*.cpp ${RT_ROOT}/src/stage/*.cpp
     ${RT_ROOT}/src/data/*.cpp ${RT_ROOT}/src/daily/*.cpp ${RT_ROOT}/src/ui/*.cpp ${RT_ROOT}/src/ads/*.cpp
     ${RT_ROOT}/src/services/*.cpp ${RT_ROOT}/src/bot/*.cpp
     ${RT_ROOT}/src/replay/*.cpp)
