# The test oracle and its helpers: line lists, whole-text decoding and the
# plain layout, which the tests and the page formatter's fuzz target hold the
# program to; ANSI text the short way; packages built for the document tests.
# None of it is linked into the program.
if(NOT TARGET brlform_oracle)
  add_library(brlform_oracle STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ansi_text.cc
    ${CMAKE_CURRENT_LIST_DIR}/document_in_memory.cc
    ${CMAKE_CURRENT_LIST_DIR}/line_list.cc
    ${CMAKE_CURRENT_LIST_DIR}/package_builder.cc
    ${CMAKE_CURRENT_LIST_DIR}/reference_layout.cc
    ${CMAKE_CURRENT_LIST_DIR}/text_decoding.cc
  )
  target_include_directories(brlform_oracle PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
  find_package(ZLIB REQUIRED)
  target_link_libraries(brlform_oracle PUBLIC brlform_core PRIVATE ZLIB::ZLIB)
  target_compile_options(brlform_oracle PRIVATE -Wall -Wextra -Wpedantic)
endif()
