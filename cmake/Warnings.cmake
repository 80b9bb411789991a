# Warning flags shared by every target of ours.
add_compile_options(-Wall -Wextra)
if(BRIM_WERROR)
  add_compile_options(-Werror)
endif()
# Floats stay floats: no fast-math and no excess precision on x87.
add_compile_options(-fno-fast-math)
if(BRIM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
