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

# Benchmarks: the portable code once more, optimised and without sanitizers.
file(GLOB KV_BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
if(KV_BENCH_SOURCES)
  add_library(kelvcore_bench STATIC ${KV_PORTABLE_SOURCES} ${KV_SYS_SOURCES})
  target_include_directories(kelvcore_bench PUBLIC src)
  target_compile_options(kelvcore_bench PRIVATE -O2)
  foreach(src ${KV_BENCH_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src} tests/fuzz/fuzz_host.cpp)
    target_compile_options(${name} PRIVATE -O2)
    target_link_libraries(${name} PRIVATE kelvcore_bench)
  endforeach()
endif()

# Tests that call helper scripts find them through the source directory.
target_compile_definitions(unit_tests PRIVATE KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
