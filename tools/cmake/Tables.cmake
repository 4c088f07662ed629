# The stage table follows a few curves, so the build writes it.
add_executable(tessbrook-stages stages/main.cpp)
target_link_libraries(tessbrook-stages PRIVATE core)
add_custom_command(OUTPUT ${ASSETS_BUILT}/GameTable/SST
  COMMAND tessbrook-stages ${ASSETS_SOURCE}/curves/SST.txt ${ASSETS_BUILT}/GameTable/SST
  DEPENDS tessbrook-stages ${ASSETS_SOURCE}/curves/SST.txt)

# The data check holds the translation table to the texts that the code looks up.
add_executable(tessbrook-texts texts/main.cpp)
target_link_libraries(tessbrook-texts PRIVATE core)

file(GLOB table_files CONFIGURE_DEPENDS ${ASSETS_SOURCE}/GameTable/*)
add_custom_target(game_tables
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${table_files} ${ASSETS_BUILT}/GameTable
  COMMAND tessbrook-texts ${CMAKE_SOURCE_DIR}/src ${ASSETS_BUILT}/LookedUpTexts.txt
  DEPENDS ${ASSETS_BUILT}/GameTable/SST)
add_dependencies(assets game_tables)
