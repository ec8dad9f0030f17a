# The proofing data of the program folder: the language table compiled from
# its source, the hyphenation library and the hyphenation patterns of the
# languages that Debian has them for (hyphen-* packages).
set(language_source ${CMAKE_SOURCE_DIR}/resources/languages/languages.txt)
add_custom_command(OUTPUT ${QWK_PROGRAM_DIR}/language.inf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QWK_PROGRAM_DIR}
    COMMAND langtable ${language_source} ${QWK_PROGRAM_DIR}/language.inf
    DEPENDS langtable ${language_source}
    COMMENT "Compiling the language table"
    VERBATIM)

# Program-folder name of each pattern file, as the language table names it.
set(hyphenation_patterns
    german.hyp hyph_de_DE.dic  english.hyp hyph_en_US.dic  british.hyp hyph_en_GB.dic
    french.hyp hyph_fr.dic  spanish.hyp hyph_es_ES.dic  italian.hyp hyph_it_IT.dic)
set(proofing_outputs ${QWK_PROGRAM_DIR}/language.inf)
while(hyphenation_patterns)
  list(POP_FRONT hyphenation_patterns name source)
  if(EXISTS /usr/share/hyphen/${source})
    add_custom_command(OUTPUT ${QWK_PROGRAM_DIR}/${name}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different /usr/share/hyphen/${source} ${QWK_PROGRAM_DIR}/${name}
        DEPENDS /usr/share/hyphen/${source})
    string(REGEX REPLACE "\\.hyp$" ".hyc" compiled ${name})
    add_custom_command(OUTPUT ${QWK_PROGRAM_DIR}/${compiled}
        # libhyphen loses some of the patterns' strings when it frees them: in
        # a sanitizer build that must not fail this step.
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:hyphcomp> ${QWK_PROGRAM_DIR}/${name} ${QWK_PROGRAM_DIR}/${compiled}
        DEPENDS hyphcomp ${QWK_PROGRAM_DIR}/${name}
        COMMENT "Compiling the hyphenation patterns ${name}"
        VERBATIM)
    list(APPEND proofing_outputs ${QWK_PROGRAM_DIR}/${name} ${QWK_PROGRAM_DIR}/${compiled})
  endif()
endwhile()

# Spelling dictionaries: hunspell's affix rules expanded by unmunch, with
# Debian's word lists, kept where hunspell accepts them, written in the
# program's own format by tools/dictcomp. Each is made again only when its
# inputs or the compiler change.
find_program(UNMUNCH unmunch REQUIRED)
set(spelling_dictionaries
    english.dcn en_US /usr/share/dict/american-english
    british.dcn en_GB /usr/share/dict/american-english
    german.dcn de_DE /usr/share/dict/ngerman
    spanish.dcn es_ES /usr/share/dict/spanish)
set(word_dir ${CMAKE_BINARY_DIR}/dictionary-words)
while(spelling_dictionaries)
  list(POP_FRONT spelling_dictionaries name hunspell list)
  set(aff /usr/share/hunspell/${hunspell}.aff)
  set(dic /usr/share/hunspell/${hunspell}.dic)
  add_custom_command(OUTPUT ${word_dir}/${hunspell}.words
      COMMAND ${CMAKE_COMMAND} -E make_directory ${word_dir}
      COMMAND ${UNMUNCH} ${dic} ${aff} > ${word_dir}/${hunspell}.words
      DEPENDS ${aff} ${dic}
      COMMENT "Expanding the affixes of ${hunspell}")
  add_custom_command(OUTPUT ${QWK_PROGRAM_DIR}/${name}
      COMMAND dictcomp ${aff} ${dic} ${QWK_PROGRAM_DIR}/${name} ${word_dir}/${hunspell}.words ${list}
      DEPENDS dictcomp ${word_dir}/${hunspell}.words ${list} ${aff} ${dic}
      COMMENT "Compiling the spelling dictionary ${name}"
      VERBATIM)
  list(APPEND proofing_outputs ${QWK_PROGRAM_DIR}/${name})
endwhile()

# Thesauri from Debian's MyThes thesauri, in the thesaurus format, by tools/thescomp.
set(thesauri
    english.thn th_en_US_v2.dat  german.thn th_de_DE_v2.dat  french.thn th_fr_FR_v2.dat
    spanish.thn th_es_ES_v2.dat  italian.thn th_it_IT_v2.dat)
while(thesauri)
  list(POP_FRONT thesauri name source)
  if(EXISTS /usr/share/mythes/${source})
    add_custom_command(OUTPUT ${QWK_PROGRAM_DIR}/${name}
        COMMAND thescomp /usr/share/mythes/${source} ${QWK_PROGRAM_DIR}/${name}
        DEPENDS thescomp /usr/share/mythes/${source}
        COMMENT "Compiling the thesaurus ${name}"
        VERBATIM)
    list(APPEND proofing_outputs ${QWK_PROGRAM_DIR}/${name})
  endif()
endwhile()

add_custom_target(proofing_data ALL DEPENDS ${proofing_outputs})
add_dependencies(program_data proofing_data qwkhyph)

# The German spelling-reform table from Debian's word lists of the old and the
# new spelling (wogerman, wngerman), by tools/reformcomp.
if(EXISTS /usr/share/dict/ogerman AND EXISTS /usr/share/dict/ngerman)
  add_custom_command(OUTPUT ${QWK_PROGRAM_DIR}/gerconv.thn
      COMMAND reformcomp /usr/share/dict/ogerman /usr/share/dict/ngerman ${QWK_PROGRAM_DIR}/gerconv.thn
      DEPENDS reformcomp /usr/share/dict/ogerman /usr/share/dict/ngerman
      COMMENT "Compiling the spelling-reform table gerconv.thn"
      VERBATIM)
  add_custom_target(reform_data ALL DEPENDS ${QWK_PROGRAM_DIR}/gerconv.thn)
  add_dependencies(proofing_data reform_data)
endif()

# The word dictionary from Debian's German-English dictionary (trans-de-en), by
# tools/eurocomp; the other languages of the word dictionary have no Debian data.
if(EXISTS /usr/share/trans/de-en)
  add_custom_command(OUTPUT ${QWK_PROGRAM_DIR}/euro.thn
      COMMAND eurocomp /usr/share/trans/de-en ${QWK_PROGRAM_DIR}/euro.thn
      DEPENDS eurocomp /usr/share/trans/de-en
      COMMENT "Compiling the word dictionary euro.thn"
      VERBATIM)
  add_custom_target(word_dictionary_data ALL DEPENDS ${QWK_PROGRAM_DIR}/euro.thn)
  add_dependencies(proofing_data word_dictionary_data)
endif()
