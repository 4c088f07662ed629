find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(fmt REQUIRED)
find_package(pugixml REQUIRED)
find_package(SQLiteCpp REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2)
# Only their headers are built against: the game opens these libraries itself, the pictures' and the fonts' while the
# game loads and the mixer once the first frame is up.
pkg_check_modules(IMAGE REQUIRED SDL2_image>=2.6)
pkg_check_modules(TTF REQUIRED SDL2_ttf)
pkg_check_modules(MIXER REQUIRED SDL2_mixer)
pkg_check_modules(GMP REQUIRED IMPORTED_TARGET gmpxx)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# Only its header is built against as well: the server opens the library with its first PostgreSQL connection.
pkg_check_modules(PQ REQUIRED IMPORTED_TARGET libpq)
# And so are the Unicode library's, which the server opens with the first name that it compares.
find_package(ICU REQUIRED COMPONENTS uc i18n)

target_link_libraries(common INTERFACE fmt::fmt)

# The flags that the libraries' headers need; each room links only what it uses.
add_library(libraries INTERFACE)
target_link_libraries(libraries INTERFACE PkgConfig::SDL PkgConfig::CURL PkgConfig::HTTPLIB PkgConfig::PQ)
target_include_directories(libraries INTERFACE ${ICU_INCLUDE_DIRS})
