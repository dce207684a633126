# The magazine's character set, which the pictures' text statements draw
# with: build/disk/qlchrset.fnt made by the font folder's target disk_font,
# or a file given with -DQUILLORY_PICTURE_FONT=PATH. Without either, the
# pictures are built with their texts left out.
set(QUILLORY_PICTURE_FONT "" CACHE FILEPATH "Character set for the pictures' text (default: the built disk's)")
set(QUILLORY_PICTURE_FONT_DEPENDS)
if(QUILLORY_PICTURE_FONT)
  set(QUILLORY_PICTURE_FONT_ARGS --font ${QUILLORY_PICTURE_FONT})
  set(QUILLORY_PICTURE_FONT_DEPENDS ${QUILLORY_PICTURE_FONT})
elseif(TARGET disk_font)
  set(QUILLORY_PICTURE_FONT_ARGS --font ${QUILLORY_DISK_DIR}/qlchrset.fnt)
  set(QUILLORY_PICTURE_FONT_DEPENDS disk_font ${QUILLORY_DISK_DIR}/qlchrset.fnt)
else()
  set(QUILLORY_PICTURE_FONT_ARGS --font -)
  get_property(noted GLOBAL PROPERTY QUILLORY_PICTURE_FONT_NOTED)
  if(NOT noted)
    message(STATUS "No character set yet: the pictures are built without their texts")
    set_property(GLOBAL PROPERTY QUILLORY_PICTURE_FONT_NOTED ON)
  endif()
endif()

function(quillory_picture_font_target target)
  if(TARGET disk_font AND NOT QUILLORY_PICTURE_FONT)
    add_dependencies(${target} disk_font)
  endif()
endfunction()
