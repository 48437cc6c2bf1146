# Each library gets an include root of its own that holds only its folder (a link into src/), so
# "fighters/X.h" is found by the fighters library and those above it, and by nothing below.
function(valdrome_include_root target folder)
  set(root "${CMAKE_BINARY_DIR}/include_roots/${target}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
