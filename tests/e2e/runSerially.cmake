# Read by CTest after the discovered end-to-end tests: they run one at a time, alone.
if(e2e_tests_TESTS)
  set_tests_properties(${e2e_tests_TESTS} PROPERTIES RUN_SERIAL TRUE)
endif()
