# Copies each staged file of FILES (under STAGE) to the same place under DESTINATION when its content
# differs, and fails when protoc did not write one of them.
foreach(file IN LISTS FILES)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "protoc wrote no ${file}")
  endif()
  file(RELATIVE_PATH relative ${STAGE} ${file})
  get_filename_component(folder ${DESTINATION}/${relative} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${DESTINATION}/${relative}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
