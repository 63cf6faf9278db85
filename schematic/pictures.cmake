# Pictures of sheets: decoders (BMP, PNG, JPEG), the colour reduction and
# palette PNG writer, the picture classes and the enhanced-metafile player.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
pkg_check_modules(PICTURES_CAIRO REQUIRED IMPORTED_TARGET cairo pangocairo)

kestrolin_add_library(kestrolin_pictures
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/bmp_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colour_quantizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/emf_player.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_bitmap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_jpeg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_metafile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_png.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jpeg_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixel_image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/png_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/png_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sheet_image.cpp
  DEPENDS kestrolin_platform PNG::PNG JPEG::JPEG PkgConfig::PICTURES_CAIRO)
