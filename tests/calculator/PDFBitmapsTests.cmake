# The pictures draw text, so the test makes its own QGuiApplication on the
# offscreen platform.
add_executable(tst_PDFBitmaps ${CMAKE_CURRENT_SOURCE_DIR}/tst_PDFBitmaps.cpp)
target_link_libraries(tst_PDFBitmaps PRIVATE kyvo_pictures GTest::gtest)
gtest_discover_tests(tst_PDFBitmaps PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
