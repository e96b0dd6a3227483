# The game's names, each given once: the programs are told them at start
# (through the generated common/product.h), the install uses them here.
set(SNORKADE_PRODUCT Snorkade)
set(SNORKADE_GAME_PROGRAM snorkade)
# Setup is called setup in a game directory and this when installed.
set(SNORKADE_SETUP_PROGRAM setup)
set(SNORKADE_SETUP_INSTALLED snorkade-setup)
set(SNORKADE_APP_ID org.snorkade.Snorkade)
set(SNORKADE_SETUP_APP_ID ${SNORKADE_APP_ID}.Setup)
# The player's own folder under $XDG_DATA_HOME.
set(SNORKADE_DATA_FOLDER snorkade)
set(SNORKADE_SETTINGS_FILE snorkade.ini)
# Each edition's documentation and jokes; the game's check lists the joke
# file in mixed case, as it always has.
set(SNORKADE_DOC_NL Snorkade.doc)
set(SNORKADE_DOC_EN Snorkade-en.doc)
set(SNORKADE_JOKES_NL SNORKADE.DAT)
set(SNORKADE_JOKES_EN SNORKADE-EN.DAT)
set(SNORKADE_JOKES_LISTED_NL Snorkade.dat)
set(SNORKADE_JOKES_LISTED_EN Snorkade-en.dat)
configure_file(${CMAKE_SOURCE_DIR}/common/product.h.in
               ${CMAKE_BINARY_DIR}/generated/common/product.h @ONLY)
