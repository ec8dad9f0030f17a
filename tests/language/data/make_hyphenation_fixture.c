/* Writes each word of stdin with "=" at the break points that libhyphen gives
   (hnj_hyphen_hyphenate2, as its example program): the fixtures
   hyphenation_*.txt. Built by hand: cc make_hyphenation_fixture.c -lhyphen;
   ./a.out /usr/share/hyphen/hyph_en_US.dic < words > hyphenation_en_us.txt */
#include <hyphen.h>
#include <stdio.h>
#include <string.h>
#include <stdlib.h>
int main(int argc,char**argv){HyphenDict*d=hnj_hyphen_load(argv[1]);char w[256];
while(fgets(w,sizeof w,stdin)){int n=strcspn(w,"\r\n");w[n]=0;if(!n)continue;char h[300]={0};char**rep=0;int*pos=0,*cut=0;
hnj_hyphen_hyphenate2(d,w,n,h,NULL,&rep,&pos,&cut);for(int i=0;i<n;i++){putchar(w[i]);if((h[i]&1)&&i<n-1)putchar('=');}putchar('\n');}}
