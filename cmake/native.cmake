# Native tree: unit tests under ASan and UBSan, libFuzzer targets, program-file tools.
set(KV_SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
target_compile_options(kelvcore PRIVATE -g -O1 ${KV_SANITIZE} -fsanitize=fuzzer-no-link)
target_link_options(kelvcore PUBLIC ${KV_SANITIZE})

enable_testing()
find_package(GTest REQUIRED)
file(GLOB KV_UNIT_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp)
add_executable(unit_tests ${KV_UNIT_SOURCES})
target_compile_options(unit_tests PRIVATE -g -O1 ${KV_SANITIZE})
target_link_libraries(unit_tests PRIVATE kelvcore GTest::gtest GTest::gtest_main)
add_test(NAME unit_tests COMMAND unit_tests)

file(GLOB KV_FUZZ_SOURCES CONFIGURE_DEPENDS tests/fuzz/*.cpp)
list(FILTER KV_FUZZ_SOURCES EXCLUDE REGEX "fuzz_host\\.cpp$")
foreach(src ${KV_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src} tests/fuzz/fuzz_host.cpp)
  target_compile_options(${name} PRIVATE -g -O1 ${KV_SANITIZE} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE kelvcore kvctools)
endforeach()

add_subdirectory(tools)
target_link_libraries(unit_tests PRIVATE kvctools)

# kelvcon, the runtime without a window, under the sanitizers: the end-to-end tests of
# everything that needs no window run on it.
file(GLOB KV_CONSOLE_SOURCES CONFIGURE_DEPENDS src/console/*.cpp)
add_executable(kelvcon ${KV_CONSOLE_SOURCES})
target_compile_options(kelvcon PRIVATE -Wall -Wextra -g -O1 ${KV_SANITIZE})
target_link_libraries(kelvcon PRIVATE kelvcore)

# Benchmarks: the portable code once more, optimised and without sanitizers (with symbols
# for profiles, in a DWARF version valgrind reads); kelvcon_bench is kelvcon as the benchmarks run it, optimised like kelvrun.exe.
# Optimised across files at link time, as kelvrun.exe is (ThinLTO, linked by lld); every
# program that links the library is linked that way.
add_library(kelvcore_bench STATIC ${KV_PORTABLE_SOURCES} ${KV_SYS_SOURCES})
target_include_directories(kelvcore_bench PUBLIC src)
target_compile_options(kelvcore_bench PRIVATE -O2 -g -gdwarf-4 -flto=thin)
target_link_options(kelvcore_bench INTERFACE -flto=thin -fuse-ld=lld)
add_executable(kelvcon_bench ${KV_CONSOLE_SOURCES})
target_compile_options(kelvcon_bench PRIVATE -O2 -g -gdwarf-4 -flto=thin)
target_link_libraries(kelvcon_bench PRIVATE kelvcore_bench)
# With the C++ library linked in, as kelvrun.exe has it: loading libstdc++.so and binding
# its symbols took 1.7 million instructions at every start, four times the runtime's own.
target_link_options(kelvcon_bench PRIVATE -static-libstdc++ -static-libgcc)
file(GLOB KV_BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
foreach(src ${KV_BENCH_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src} tests/fuzz/fuzz_host.cpp)
  target_compile_options(${name} PRIVATE -O2)
  target_link_libraries(${name} PRIVATE kelvcore_bench)
endforeach()

# Tests that call helper scripts find them through the source directory.
target_compile_definitions(unit_tests PRIVATE KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_subdirectory(tests/helpers)

# The independent index checker as a command, for the stop tests.
add_executable(ndxcheck tests/tools/ndxcheck.cpp)

# The sound tests run kelvcon with the recording sink.
add_dependencies(unit_tests kelvcon)
target_compile_definitions(unit_tests PRIVATE KV_KELVCON="$<TARGET_FILE:kelvcon>")
