# The pictures of the calculator window: drawn in code, no widgets.
add_library(kyvo_pictures STATIC ${CMAKE_CURRENT_SOURCE_DIR}/PDFBitmaps.cpp ${CMAKE_CURRENT_SOURCE_DIR}/PDFBitmaps.h)
target_link_libraries(kyvo_pictures PUBLIC Qt6::Gui)
