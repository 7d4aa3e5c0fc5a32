# Read by ctest in a sanitizer build (VP_SANITIZE): the options of the sanitizers for every
# program the tests start, test discovery included. A report ends the program with an error, so
# that the test fails; the leaks of the system libraries are those of lsan.supp. Options
# already in the environment come after these, so that they have the last word.
function(vp_sanitizer_options name options)
  if(NOT "$ENV{${name}}" STREQUAL "")
    string(APPEND options ":$ENV{${name}}")
  endif()
  set(ENV{${name}} "${options}")
endfunction()
vp_sanitizer_options(ASAN_OPTIONS "detect_leaks=1:check_initialization_order=1:strict_init_order=1")
vp_sanitizer_options(UBSAN_OPTIONS "halt_on_error=1:print_stacktrace=1")
vp_sanitizer_options(LSAN_OPTIONS "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
