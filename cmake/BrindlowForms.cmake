# brindlow_add_form(<target> <form file> [WERROR] [HANDLERS <name>...] [BINARY_VARIABLE <var>])
#
# Compiles a form written in the text form into the binary component stream with the form
# compiler and embeds the stream in <target>, registered under the upper-cased class name of the
# form's root object (TForm1 -> "TFORM1"), where TApplication::CreateForm finds it (on Windows an
# RCDATA resource of that name). One line per
# form; the form is compiled again whenever its text changes, and is checked against the class
# tables on the way: a bad form fails the build with the file, line and column of each error, and
# warnings are printed the same way.
#
# WERROR fails the build on warnings too. HANDLERS names the handlers that the form's class
# publishes (its TMethodInfo rows): an event bound to any other name is then an error, and a
# handler that no event names a warning. Without HANDLERS the handlers are checked when the
# program reads the form. BINARY_VARIABLE names a variable that receives the path of the
# compiled stream, for tests that read it.
#
# The form compiler is the imported or built target Brindlow::formc.
function(brindlow_add_form target form)
  cmake_parse_arguments(PARSE_ARGV 2 arg "WERROR" "BINARY_VARIABLE" "HANDLERS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "brindlow_add_form: unexpected arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "brindlow_add_form: no target named ${target}")
  endif()
  set(options)
  if(arg_WERROR)
    list(APPEND options --werror)
  endif()
  # HANDLERS with no names: the form's class publishes none.
  if(arg_HANDLERS OR "HANDLERS" IN_LIST arg_KEYWORDS_MISSING_VALUES)
    string(JOIN "," handlers ${arg_HANDLERS})
    list(APPEND options --handlers=${handlers})
  endif()
  get_filename_component(input ${form} ABSOLUTE)
  get_filename_component(stem ${form} NAME_WE)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/brindlow_forms/${target})
  set(binary ${dir}/${stem}.bin)
  # On Windows the stream becomes an RCDATA resource of the executable, read through the system's
  # resource functions; elsewhere a generated source registers its bytes.
  if(WIN32)
    set(source ${dir}/${stem}Form.rc)
  else()
    set(source ${dir}/${stem}Form.cpp)
  endif()
  add_custom_command(
    OUTPUT ${binary} ${source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND Brindlow::formc embed-form ${options} ${input} ${binary} ${source}
    DEPENDS ${input} Brindlow::formc
    COMMENT "Compiling the form ${form}"
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
  if(arg_BINARY_VARIABLE)
    set(${arg_BINARY_VARIABLE} ${binary} PARENT_SCOPE)
  endif()
endfunction()
