# The includes of a library are checked by the compiler: a library's include
# directory is a folder of the build tree holding one link, named after the
# library's folder below src/, to that folder. A library so sees its own
# folder and those of the libraries it links ("settings/podcast_store.h"
# through tagvale_settings), and an include of any other folder is not found.
function(tagvale_include_root target folder)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} RESULT failed SYMBOLIC)
  if(failed)
    # Where the system makes no symbolic links (Windows without the right to),
    # the library sees all of src/: it builds, unchecked.
    message(WARNING "No link for ${target} (${failed}): its includes are not checked")
    set(root ${PROJECT_SOURCE_DIR}/src)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
