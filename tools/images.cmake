# The demo's images are generated at build time beside the demo binary, which runs with
# that folder as its working directory.
set(VELVIK_DEMO_IMAGES
    ${PROJECT_BINARY_DIR}/demo/muro01.bmp
    ${PROJECT_BINARY_DIR}/demo/water4.bmp
    ${PROJECT_BINARY_DIR}/demo/CloudsParticles4.tga
    ${PROJECT_BINARY_DIR}/demo/metal_shovelrust-01_df_.tga
    ${PROJECT_BINARY_DIR}/demo/rete00_1.tga)
add_custom_command(
  OUTPUT ${VELVIK_DEMO_IMAGES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/demo
  COMMAND ${VELVIK_MAKE_IMAGES} ${PROJECT_BINARY_DIR}/demo
  DEPENDS ${VELVIK_MAKE_IMAGES_DEPENDS}
  COMMENT "Generating the demo's images"
  VERBATIM)
add_custom_target(velvik_demo_images DEPENDS ${VELVIK_DEMO_IMAGES})
add_dependencies(velvik-demo velvik_demo_images)
