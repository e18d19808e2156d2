# Downloaded images: PNG and JPEG bytes decoded into a texture, with a bound on the pixels.
client_fuzz(NAME texture_image SOURCES ${CMAKE_CURRENT_LIST_DIR}/texture_image_fuzz.cpp DEPS engine_image)
