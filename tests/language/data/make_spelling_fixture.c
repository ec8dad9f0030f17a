/* Writes each word of stdin (UTF-8, one a line) with hunspell's verdict in
   front, "+" when it accepts the word and "-" when not: the fixtures
   spelling_*.txt, converted to code page 1252 afterwards. Built by hand:
   cc make_spelling_fixture.c -lhunspell-1.7;
   ./a.out es_ES.aff es_ES.dic < words | iconv -f UTF-8 -t CP1252 > spelling_es.txt */
#include <hunspell/hunspell.h>
#include <stdio.h>
#include <string.h>
int main(int argc,char**argv){Hunhandle*h=Hunspell_create(argv[1],argv[2]);char w[256];
while(fgets(w,sizeof w,stdin)){w[strcspn(w,"\r\n")]=0;if(!w[0])continue;printf("%c%s\n",Hunspell_spell(h,w)?'+':'-',w);}
Hunspell_destroy(h);return 0;}
