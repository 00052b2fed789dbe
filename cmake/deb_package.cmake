# The Debian package (scripts/build-deb.sh): the copyright file and the
# changelog in share/doc/brlform, and CPack's DEB settings. The programs and
# manual pages come from the install rules of src/CMakeLists.txt.

# Dates from SOURCE_DATE_EPOCH when it is set (build-deb.sh sets it to the
# last commit's time), so that the same sources give the same files.
string(TIMESTAMP BRLFORM_COPYRIGHT_YEARS "%Y" UTC)
string(TIMESTAMP BRLFORM_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(package_docs ${PROJECT_BINARY_DIR}/package-docs)
configure_file(packaging/deb/copyright.in ${package_docs}/copyright @ONLY)
configure_file(packaging/deb/changelog.in ${package_docs}/changelog @ONLY)
find_program(BRLFORM_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${package_docs}/changelog.gz
  COMMAND ${BRLFORM_GZIP} -9nkf ${package_docs}/changelog
  DEPENDS ${package_docs}/changelog
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${package_docs}/changelog.gz)
install(FILES ${package_docs}/copyright ${package_docs}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brlform)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRLFORM_MAKER} <${BRLFORM_CONTACT_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BRLFORM_CONTACT_WEB}")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends from the libraries the programs are linked with (libc6, libexpat1,
# zlib1g ...); what is opened at run time only when asked for is recommended,
# since every program runs without it: libcanberra for the question sound,
# liblouis and its tables for translation.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra0, liblouis20, liblouis-data")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Fließtext als Braille-Seiten formatieren - lays out text as Braille pages")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
brlform formatiert fortlaufenden Text (Textdatei, RTF, DOCX, ODT) zu
Braille-Seiten: Zeilen werden an Leerzeichen umbrochen, Folgezeilen
eingerückt, jede Seite bekommt ihre Braille-Seitennummer. Meldungen und
Dialog sind deutsch und für Bildschirmleser und Braillezeilen gemacht.
brltext und rtf2text geben den Text eines Dokuments in UTF-8 aus.

brlform lays out running text (plain text, RTF, DOCX, ODT) as Braille
pages: lines broken at spaces, continuation lines indented, each page with
its Braille page number. Its messages and dialogue are German, made for
screen readers and Braille displays. brltext and rtf2text write the text
of a document in UTF-8.]=])
include(CPack)
