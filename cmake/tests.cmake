# The tests, included by CMakeLists.txt when VARNEK_TESTS is on and GoogleTest
# is found. Each kind has a label, so that `ctest -L unit` runs the fast ones:
#   unit      the pieces of the program, in process
#   e2e       the varnek binary through pipes and files
#   pty       the varnek binary at a pseudo-terminal
#   window    the window program on a virtual X server
#   postgres  statements and fact files on a throw-away PostgreSQL server
#   web       the web program over HTTP and in a headless browser
#   install   what cmake --install puts in place
#   layout    the source tree: includes and libraries follow the layers, every
#             source file is built
enable_testing()
include(GoogleTest)

function(varnek_test_sources out dir)
  list(TRANSFORM ARGN PREPEND ${CMAKE_SOURCE_DIR}/${dir}/)
  set(${out} ${ARGN} PARENT_SCOPE)
endfunction()

# A test program of gtest cases with a label; a hanging case fails after
# `timeout` seconds instead of stalling the suite. Further arguments are more
# test properties, as name-value pairs.
function(varnek_gtest target label timeout)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE VARNEK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT ${timeout} LABELS ${label} ${ARGN})
endfunction()

# A test that a script runs.
function(varnek_script_test name label timeout script)
  add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/tests/${script} ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} LABELS ${label})
endfunction()

# Unit tests: the code beside them, in process.
varnek_test_sources(unit_tests src/driver dialogue_test.cc extended_translate_test.cc
                    golden_questions_test.cc large_knowledge_base_test.cc long_join_walk_test.cc
                    question_properties_test.cc question_translation_test.cc translate_test.cc)
varnek_test_sources(kb_tests src/kb bind_lookup_test.cc fact_chain_test.cc fact_file_test.cc
                    fact_line_test.cc fact_reader_test.cc knowledge_base_test.cc
                    name_table_test.cc store_test.cc table_ref_test.cc
                    term_reader_test.cc term_writer_test.cc)
varnek_test_sources(text_tests src/text char_class_test.cc question_words_test.cc scanner_test.cc
                    strings_test.cc tokeniser_test.cc utf8_test.cc word_forms_test.cc)
varnek_test_sources(analysis_tests src/analysis conditions_test.cc frame_test.cc
                    table_resolution_test.cc)
varnek_test_sources(sql_tests src/sql construct_sql_test.cc identifier_test.cc join_chain_test.cc
                    joins_test.cc list_helpers_test.cc where_clause_test.cc)
varnek_test_sources(console_tests src/console error_message_test.cc error_report_test.cc
                    line_reader_test.cc message_catalogue_test.cc run_error_test.cc
                    start_trap_test.cc)
varnek_test_sources(frontend_shared_tests src/frontend_shared database_outline_test.cc
                    example_questions_test.cc front_end_options_test.cc program_path_test.cc
                    stack_guard_test.cc standard_files_test.cc title_test.cc)
varnek_test_sources(terminal_tests src/terminal batch_keys_test.cc output_buffer_test.cc
                    terminal_keys_test.cc)
varnek_test_sources(kbtool_tests src/kbtool command_line_test.cc compose_test.cc
                    default_column_test.cc fact_text_test.cc message_lines_test.cc
                    vocabulary_test.cc writable_schema_test.cc)
varnek_test_sources(answers_tests src/answers connect_timeout_test.cc result_text_test.cc
                    shown_text_test.cc)
if(PostgreSQL_FOUND)
  list(APPEND answers_tests ${CMAKE_SOURCE_DIR}/src/answers/pq_library_test.cc)
endif()
varnek_test_sources(web_tests src/web html_text_test.cc json_reader_test.cc json_writer_test.cc
                    options_test.cc page_test.cc question_service_test.cc
                    request_deadlines_test.cc request_guards_test.cc worker_pool_test.cc)
varnek_test_sources(support_tests tests/support sql_shape_test.cc)
varnek_test_sources(util_tests src/util command_line_parser_test.cc)
add_executable(varnek_unit_tests ${unit_tests} ${kb_tests} ${text_tests} ${analysis_tests}
                                 ${sql_tests} ${util_tests} ${console_tests}
                                 ${frontend_shared_tests} ${terminal_tests} ${kbtool_tests}
                                 ${answers_tests} ${web_tests} ${support_tests})
target_link_libraries(varnek_unit_tests PRIVATE varnek_terminal varnek_kbtool varnek_web)
target_compile_definitions(varnek_unit_tests PRIVATE VARNEK_VERSION="${PROJECT_VERSION}")
# The root too: the tests of both languages ask the benchmark's question writer.
target_include_directories(varnek_unit_tests PRIVATE ${PostgreSQL_INCLUDE_DIRS} ${CMAKE_SOURCE_DIR})
varnek_gtest(varnek_unit_tests unit 300)

# The varnek binary through pipes and files, and varnek-kb's command line.
varnek_test_sources(e2e_tests tests command_line_test.cc hostile_input_test.cc pipe_test.cc
                    resource_limits_test.cc startup_test.cc)
if(TARGET varnek-kb)
  list(APPEND e2e_tests ${CMAKE_SOURCE_DIR}/tests/kb_tool_test.cc)
endif()
add_executable(varnek_e2e_tests ${e2e_tests})
target_link_libraries(varnek_e2e_tests PRIVATE varnek_frontend_shared varnek_kbtool)
target_compile_definitions(varnek_e2e_tests PRIVATE VARNEK_BINARY="$<TARGET_FILE:varnek>"
                                                    VARNEK_VERSION="${PROJECT_VERSION}")
add_dependencies(varnek_e2e_tests varnek)
if(TARGET varnek-kb)
  target_compile_definitions(varnek_e2e_tests PRIVATE VARNEK_KB_BINARY="$<TARGET_FILE:varnek-kb>")
  add_dependencies(varnek_e2e_tests varnek-kb)
endif()
# The other programs, for the command line they all read alike.
if(TARGET varnek-window)
  target_compile_definitions(varnek_e2e_tests
                             PRIVATE VARNEK_WINDOW_BINARY="$<TARGET_FILE:varnek-window>")
  add_dependencies(varnek_e2e_tests varnek-window)
endif()
if(TARGET varnek-web)
  target_compile_definitions(varnek_e2e_tests PRIVATE VARNEK_WEB_BINARY="$<TARGET_FILE:varnek-web>")
  add_dependencies(varnek_e2e_tests varnek-web)
endif()
varnek_gtest(varnek_e2e_tests e2e 300)

# The varnek binary at a pseudo-terminal.
add_executable(varnek_pty_tests ${CMAKE_SOURCE_DIR}/tests/terminal_test.cc)
target_link_libraries(varnek_pty_tests PRIVATE varnek_driver)
target_compile_definitions(varnek_pty_tests PRIVATE VARNEK_BINARY="$<TARGET_FILE:varnek>")
add_dependencies(varnek_pty_tests varnek)
varnek_gtest(varnek_pty_tests pty 300)

# Every folder includes only its own layer and those below it (so the front
# ends meet only through the core and src/frontend_shared), and every source
# file is built.
varnek_script_test(layout.includes_follow_the_layers layout 60 include_layers_test.sh
                   ${CMAKE_SOURCE_DIR})
varnek_script_test(layout.every_source_file_is_built layout 60 sources_listed_test.sh
                   ${CMAKE_SOURCE_DIR})
# The built libraries, likewise, use only their own layer and those below.
get_property(layer_libraries GLOBAL PROPERTY VARNEK_LAYER_LIBRARIES)
list(TRANSFORM layer_libraries PREPEND "$<TARGET_FILE:")
list(TRANSFORM layer_libraries APPEND ">")
varnek_script_test(layout.libraries_use_only_the_layers_below layout 60 library_layers_test.sh
                   ${layer_libraries})
# What cmake --install puts in place, the manual pages formatted by groff.
varnek_script_test(install.programs_catalogue_and_manual_pages install 120 install_test.sh
                   ${CMAKE_BINARY_DIR})

# Translation and question answering on many threads at once, with
# ThreadSanitizer watching (scripts/test.sh builds and runs only this there).
if(VARNEK_TSAN)
  add_executable(varnek_concurrency_tests ${CMAKE_SOURCE_DIR}/src/driver/translate_test.cc
                                          ${CMAKE_SOURCE_DIR}/src/web/question_service_test.cc)
  target_link_libraries(varnek_concurrency_tests PRIVATE varnek_web)
  varnek_gtest(varnek_concurrency_tests unit 300)
endif()

if(TARGET varnek-window)
  # The window's own pieces; none of them opens a display.
  varnek_test_sources(window_unit_tests src/window console_text_test.cc key_action_test.cc
                      type_ahead_test.cc)
  add_executable(varnek_window_tests ${window_unit_tests})
  target_link_libraries(varnek_window_tests PRIVATE varnek_window)
  varnek_gtest(varnek_window_tests unit 60)

  # The window program on a virtual X server, driven by synthetic keys and
  # close requests (plain build only: the X server and the toolkit are not
  # ours to check for leaks). The screenshot stays in artifacts/.
  if(NOT VARNEK_SANITIZE AND X11_Xtst_FOUND)
    add_executable(varnek_window_e2e ${CMAKE_SOURCE_DIR}/tests/window/window_test.cc)
    target_link_libraries(varnek_window_e2e PRIVATE X11::X11 X11::Xtst)
    target_include_directories(varnek_window_e2e PRIVATE ${CMAKE_SOURCE_DIR}/src)
    target_compile_definitions(
      varnek_window_e2e PRIVATE VARNEK_BINARY="$<TARGET_FILE:varnek>"
                                VARNEK_WINDOW_BINARY="$<TARGET_FILE:varnek-window>"
                                VARNEK_ARTIFACT_DIR="${CMAKE_BINARY_DIR}/artifacts")
    add_dependencies(varnek_window_e2e varnek varnek-window)
    varnek_gtest(varnek_window_e2e window 120)
  endif()
endif()

# The web program stopped before it listens, in the sanitizer build too: a
# stop must not touch what main has left behind.
if(TARGET varnek-web AND NOT VARNEK_TSAN)
  add_executable(varnek_web_stop_tests ${CMAKE_SOURCE_DIR}/tests/web/stop_test.cc)
  target_compile_definitions(varnek_web_stop_tests PRIVATE VARNEK_BINARY="$<TARGET_FILE:varnek>"
                                                           VARNEK_WEB_BINARY="$<TARGET_FILE:varnek-web>")
  target_link_libraries(varnek_web_stop_tests PRIVATE varnek_driver)
  add_dependencies(varnek_web_stop_tests varnek varnek-web)
  varnek_gtest(varnek_web_stop_tests web 300)
endif()

# The web program served on loopback and asked through HTTP, and its page in
# headless Chromium (plain build only: the HTTP libraries are not built with
# the sanitizers).
if(TARGET varnek-web AND HTTPLIB_FOUND AND NOT VARNEK_SANITIZE AND NOT VARNEK_TSAN)
  varnek_test_sources(web_e2e_tests tests/web api_test.cc hostile_client_test.cc load_test.cc)
  add_executable(varnek_web_e2e ${web_e2e_tests})
  target_link_libraries(varnek_web_e2e PRIVATE varnek_web PkgConfig::HTTPLIB)
  target_compile_definitions(varnek_web_e2e PRIVATE VARNEK_BINARY="$<TARGET_FILE:varnek>"
                                                    VARNEK_WEB_BINARY="$<TARGET_FILE:varnek-web>")
  add_dependencies(varnek_web_e2e varnek varnek-web)
  # Some cases time the server (a slow client cut off after its time-out, a
  # burst of connections answered within a second): they run alone, with no
  # other test taking the cores.
  varnek_gtest(varnek_web_e2e web 300 RUN_SERIAL TRUE)
  varnek_script_test(web.page_in_headless_chromium web 240 web/browser_test.sh
                     $<TARGET_FILE:varnek-web> ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/artifacts)
endif()

# Statements and fact files on a throw-away PostgreSQL server (plain build
# only: the server, not varnek, takes the time).
if(NOT VARNEK_SANITIZE AND NOT VARNEK_TSAN AND TARGET varnek-kb)
  varnek_script_test(postgres.printed_sql_returns_expected_rows postgres 180 postgres/run_test.sh
                     $<TARGET_FILE:varnek> ${CMAKE_SOURCE_DIR})
  varnek_script_test(postgres.corpus_counts_equal_rows postgres 180 postgres/corpus_test.sh
                     $<TARGET_FILE:varnek> ${CMAKE_SOURCE_DIR})
  varnek_script_test(postgres.fact_files_made_from_databases postgres 180 postgres/kb_tool_test.sh
                     $<TARGET_FILE:varnek> $<TARGET_FILE:varnek-kb> ${CMAKE_SOURCE_DIR})
  varnek_script_test(postgres.extended_questions_return_hand_worked_rows postgres 240
                     postgres/extended_corpus_test.sh $<TARGET_FILE:varnek> $<TARGET_FILE:varnek-kb>
                     ${CMAKE_SOURCE_DIR})
  varnek_script_test(postgres.hostile_names_cannot_break_the_sql postgres 180
                     postgres/hostile_schema_test.sh $<TARGET_FILE:varnek> $<TARGET_FILE:varnek-kb>
                     ${CMAKE_SOURCE_DIR})
  if(TARGET varnek-web)
    varnek_script_test(postgres.web_answers_with_rows postgres 180 postgres/web_test.sh
                       $<TARGET_FILE:varnek-web> ${CMAKE_SOURCE_DIR})
    varnek_script_test(postgres.web_serves_while_the_database_hangs postgres 120
                       postgres/web_hung_test.sh $<TARGET_FILE:varnek-web> ${CMAKE_SOURCE_DIR})
  endif()

  # Statements run by varnek --database, and the connection's own tests; a
  # script starts the server, then runs this program. The window's part needs
  # the window program and the X test extension.
  varnek_test_sources(database_tests tests/postgres break_test.cc database_test.cc
                      hung_break_test.cc hung_server_test.cc)
  if(TARGET varnek_window_e2e)
    list(APPEND database_tests ${CMAKE_SOURCE_DIR}/tests/postgres/window_answers_test.cc)
  endif()
  add_executable(varnek_database_tests ${database_tests})
  target_link_libraries(varnek_database_tests PRIVATE varnek_answers PostgreSQL::PostgreSQL
                                                      GTest::gtest GTest::gtest_main)
  target_include_directories(varnek_database_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(varnek_database_tests PRIVATE VARNEK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                           VARNEK_BINARY="$<TARGET_FILE:varnek>")
  add_dependencies(varnek_database_tests varnek)
  if(TARGET varnek_window_e2e)
    target_link_libraries(varnek_database_tests PRIVATE X11::X11 X11::Xtst)
    target_compile_definitions(
      varnek_database_tests PRIVATE VARNEK_WINDOW_BINARY="$<TARGET_FILE:varnek-window>"
                                    VARNEK_ARTIFACT_DIR="${CMAKE_BINARY_DIR}/artifacts")
    add_dependencies(varnek_database_tests varnek-window)
  endif()
  varnek_script_test(postgres.questions_answered_with_rows postgres 240 postgres/answers_test.sh
                     $<TARGET_FILE:varnek> $<TARGET_FILE:varnek_database_tests> ${CMAKE_SOURCE_DIR})
  # The same waits on a server that hangs, and varnek-web's.
  if(TARGET varnek-web)
    varnek_script_test(postgres.hung_server_waits_end_in_time postgres 300 postgres/hung_test.sh
                       $<TARGET_FILE:varnek_database_tests> $<TARGET_FILE:varnek-web>
                       ${CMAKE_SOURCE_DIR})
  endif()
endif()
