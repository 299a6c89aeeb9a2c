# Warnings for the project's own targets only; third-party headers come in as
# SYSTEM includes and stay quiet.
function(mrv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
