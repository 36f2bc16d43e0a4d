# The sound effects as the browser downloads them: each assets/sounds/NAME.wav encoded at
# build time into OUT_DIR/NAME.mp3 by LAME (Debian's `lame`, installed by tools/deps.sh).
#
# MP3, because it is the compressed format that every phone browser decodes through Web
# Audio's decodeAudioData, Safari on older iPhones included (those decode no Ogg at all,
# neither Vorbis nor Opus), and the desktop's SDL_mixer plays it too (Debian's is built
# with mpg123): one file per clip serves both. The effects are mono; 64 kbit/s keeps them
# clean at a tenth of the WAV's bytes. LAME writes the same bytes on every run.
function(tp_compressed_sounds out_dir out_files)
  find_program(TP_LAME lame REQUIRED)
  file(GLOB wavs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/*.wav)
  set(files)
  foreach(wav IN LISTS wavs)
    get_filename_component(name ${wav} NAME_WE)
    set(mp3 ${out_dir}/${name}.mp3)
    add_custom_command(
      OUTPUT ${mp3}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${TP_LAME} --silent --noreplaygain -m m -b 64 ${wav} ${mp3}
      DEPENDS ${wav}
      COMMENT "Encoding the sound ${name}" VERBATIM)
    list(APPEND files ${mp3})
  endforeach()
  set(${out_files} ${files} PARENT_SCOPE)
endfunction()
