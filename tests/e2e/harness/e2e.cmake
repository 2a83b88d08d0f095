# End-to-end scenarios: Python unittest modules that drive the real program
# under wine in a private X display. Included by each scenario folder.
include_guard(GLOBAL)

# A global property: the scenario folders that include this file after the
# first one do not see its directory's variables.
set_property(GLOBAL PROPERTY FENNORA_E2E_ENABLED OFF)
if(WIN32 AND CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  find_program(FENNORA_PYTHON3 python3)
  find_program(FENNORA_XVFB Xvfb)
  if(FENNORA_PYTHON3 AND FENNORA_XVFB AND CMAKE_CROSSCOMPILING_EMULATOR)
    set_property(GLOBAL PROPERTY FENNORA_E2E_ENABLED ON)
  endif()
endif()

# fennora_add_e2e(<name> <script.py>): one CTest entry per scenario module;
# the module starts its own display and prefix, so entries run side by side.
function(fennora_add_e2e name script)
  get_property(_enabled GLOBAL PROPERTY FENNORA_E2E_ENABLED)
  if(NOT _enabled)
    return()
  endif()
  set(_env
    "PYTHONPATH=${PROJECT_SOURCE_DIR}/tests/e2e/harness"
    "PYTHONDONTWRITEBYTECODE=1"
    "FENNORA_DRIVER=$<TARGET_FILE:fennora_test_driver>"
    "FENNORA_RECORDER=$<TARGET_FILE:fennora_test_recorder>"
    "FENNORA_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts")
  if(TARGET Fennora)
    list(APPEND _env "FENNORA_EXE=$<TARGET_FILE:Fennora>")
  endif()
  if(TARGET fennora-cli)
    list(APPEND _env "FENNORA_CLI=$<TARGET_FILE:fennora-cli>")
  endif()
  add_test(NAME e2e.${name}
           COMMAND ${FENNORA_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/${script}
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # Exit code 77: the program is not built in this tree, the module is skipped.
  set_tests_properties(e2e.${name} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 600 SKIP_RETURN_CODE 77)
endfunction()
