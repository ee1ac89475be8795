# kelvrun.exe: 32-bit GUI program, static, ANSI Win32 API, Windows-1252 texts.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Directory options reach only the targets made after them: the portable library, made
# before this file is read, gets them as its own (without them it was built unoptimised).
# SSE2 for double arithmetic: each operation rounds to double as on the native build (the
# x87 unit computes in extended precision and rounds twice), and is faster. With SSE the
# compiler realigns the stack where it needs to, as Windows callbacks give only 4 bytes.
set(KV_WIN_OPTIONS -finput-charset=UTF-8 -fexec-charset=CP1252 -O2 -msse2 -mfpmath=sse)
set(KV_WIN_DEFINITIONS WINVER=0x0501 _WIN32_WINNT=0x0501)
add_compile_options(${KV_WIN_OPTIONS})
add_compile_definitions(${KV_WIN_DEFINITIONS})
target_compile_options(kelvcore PRIVATE ${KV_WIN_OPTIONS})
target_compile_definitions(kelvcore PRIVATE ${KV_WIN_DEFINITIONS})
add_link_options(-static -static-libgcc -static-libstdc++ -s)

file(GLOB KV_UI_SOURCES CONFIGURE_DEPENDS src/ui/*.cpp)
add_executable(kelvrun WIN32 ${KV_UI_SOURCES} src/resources/kelvrun.rc)
target_compile_options(kelvrun PRIVATE -Wall -Wextra)
# comdlg32, shell32, ole32 and winmm are not linked: they load on first use
# (src/sys/win32/late_bound.h).
target_link_libraries(kelvrun PRIVATE kelvcore gdi32 user32 kernel32)
set_target_properties(kelvrun PROPERTIES OUTPUT_NAME kelvrun)
# The appended-program offset lives at bytes 128-131, where the linker puts the PE header.
add_custom_command(TARGET kelvrun POST_BUILD
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/pe_move_header.py $<TARGET_FILE:kelvrun>
  VERBATIM)

# kelvcon.exe: the same runtime without a window, a console program.
file(GLOB KV_CONSOLE_SOURCES CONFIGURE_DEPENDS src/console/*.cpp)
add_executable(kelvcon ${KV_CONSOLE_SOURCES})
target_compile_options(kelvcon PRIVATE -Wall -Wextra)
target_link_libraries(kelvcon PRIVATE kelvcore)

add_subdirectory(tests/driver)

# The dBase engine on the Win32 file layer, run under Wine by the tests.
add_executable(db_smoke tests/win32/db_smoke.cpp)
target_link_libraries(db_smoke PRIVATE kelvcore)

# The file layer's checks on the Win32 implementation, run under Wine.
add_executable(file_layer_check tests/win32/file_layer_check.cpp)
target_link_libraries(file_layer_check PRIVATE kelvcore)

# The memory routines that replace the C library's, checked under Wine.
add_executable(memory_routines_check tests/win32/memory_routines_check.cpp)
target_link_libraries(memory_routines_check PRIVATE kelvcore)

# Link-time optimisation: the runtime is optimised as one unit, so small functions are
# inlined across files and calls between its own functions pass arguments in registers
# (the 32-bit calling convention passes them on the stack and returns doubles on the x87
# stack). Every program that links the portable library is linked this way too.
set_property(TARGET kelvcore kelvrun kelvcon db_smoke file_layer_check memory_routines_check
  PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
add_subdirectory(tests/helpers)
add_subdirectory(bench/floor)
# The memory routines replace the C library's (see the file): kept out of link-time
# optimisation, and their loops are not to become calls to themselves.
set_source_files_properties(src/sys/win32/memory_routines.cpp PROPERTIES
  COMPILE_OPTIONS "-fno-lto;-fno-tree-loop-distribute-patterns")
