# cmake -DOLD=<shipped file> -DNEW=<updated file> -DARCHIVE=<out.zip> -DWORK=<folder> -DBSDIFF=<program>
#       -P resource_update_archive.cmake
# Writes a resource update archive that changes one file of the platform folder: "<name>.patch", made by
# bsdiff from OLD to NEW, and "MD5.json" listing NEW's digest under <name>. Both lie at the archive's top,
# as the updater applies only those.
foreach(argument OLD NEW ARCHIVE WORK BSDIFF)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "resource_update_archive: ${argument} is not given")
  endif()
endforeach()
get_filename_component(name "${NEW}" NAME)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${BSDIFF}" "${OLD}" "${NEW}" "${WORK}/${name}.patch" RESULT_VARIABLE patched)
if(NOT patched EQUAL 0)
  message(FATAL_ERROR "resource_update_archive: bsdiff ${OLD} ${NEW} failed: ${patched}")
endif()
file(MD5 "${NEW}" digest)
file(WRITE "${WORK}/MD5.json" "[{\"file\": \"${name}\", \"MD5\": \"${digest}\"}]\n")
get_filename_component(archive_folder "${ARCHIVE}" DIRECTORY)
file(MAKE_DIRECTORY "${archive_folder}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ARCHIVE}" --format=zip "${name}.patch" MD5.json
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "resource_update_archive: writing ${ARCHIVE} failed: ${zipped}")
endif()
