# Labels, message boxes, the whole-number query and shell launching (Qt Test
# on the offscreen platform).
add_executable(tst_KyvoLabels ${CMAKE_CURRENT_SOURCE_DIR}/tst_KyvoLabels.cpp)
set_target_properties(tst_KyvoLabels PROPERTIES AUTOMOC ON)
target_link_libraries(tst_KyvoLabels PRIVATE kyvo_controls Qt6::Test)
add_test(NAME tst_KyvoLabels COMMAND tst_KyvoLabels)
set_tests_properties(tst_KyvoLabels PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
