# Copies the app's font faces (TTF from the npm font packages that tools/setup unpacks into .deps/npm) into the
# bundle's Fonts/ folder. Only TTF files: HarfBuzz cannot read WOFF/WOFF2 and Pango would silently fall back.
set(VESK_FONTS_DIR ${CMAKE_BINARY_DIR}/bundle/Fonts CACHE INTERNAL "The bundle's Fonts/ folder")
set(vesk_npm_dir ${CMAKE_SOURCE_DIR}/.deps/npm)
set(vesk_app_faces
    montserrat:Montserrat:400Regular montserrat:Montserrat:500Medium montserrat:Montserrat:600SemiBold
    montserrat:Montserrat:700Bold montserrat:Montserrat:800ExtraBold montserrat:Montserrat:900Black
    nunito-sans:NunitoSans:400Regular nunito-sans:NunitoSans:700Bold nunito-sans:NunitoSans:900Black
    outfit:Outfit:300Light outfit:Outfit:400Regular outfit:Outfit:500Medium outfit:Outfit:600SemiBold
    outfit:Outfit:700Bold outfit:Outfit:800ExtraBold outfit:Outfit:900Black)
set(vesk_font_outputs "")
foreach(face IN LISTS vesk_app_faces)
    string(REPLACE ":" ";" parts ${face})
    list(GET parts 0 package)
    list(GET parts 1 prefix)
    list(GET parts 2 style)
    set(src ${vesk_npm_dir}/@expo-google-fonts__${package}/${style}/${prefix}_${style}.ttf)
    if(NOT EXISTS ${src})
        message(FATAL_ERROR "Font ${src} is missing: run tools/setup first")
    endif()
    set(dst ${VESK_FONTS_DIR}/${prefix}_${style}.ttf)
    add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst} DEPENDS ${src}
        COMMENT "" VERBATIM)
    list(APPEND vesk_font_outputs ${dst})
endforeach()
add_custom_target(vesk_bundle_fonts ALL DEPENDS ${vesk_font_outputs})
if(TARGET vesk_graphics)
    add_dependencies(vesk_graphics vesk_bundle_fonts)
endif()
