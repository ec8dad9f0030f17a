#!/bin/sh
# Makes the picture fixtures with ImageMagick, netpbm and libjpeg's tools (run
# by hand; the tests only read what it made). Each picture comes with the
# pixels the reference tool decodes from it, as a binary PPM (<name>.ppm).
set -eu
cd "$(dirname "$0")"
python3 - <<'PY'
# 7 x 5 pixels of many colours (odd width: rows need padding); 2 x 2 grey steps.
w, h = 7, 5
rows = []
for y in range(h):
    for x in range(w):
        rows += [(x * 40) % 256, (y * 60 + x * 10) % 256, (255 - x * 30 - y * 20) % 256]
open('colours.ppm', 'wb').write(b'P6\n%d %d\n255\n' % (w, h) + bytes(rows))
# Eight colours only, for the palette formats.
pal = [(0,0,0),(255,255,255),(255,0,0),(0,128,0),(0,0,255),(255,255,0),(128,128,128),(0,200,200)]
px = []
for y in range(h):
    for x in range(w):
        px += pal[(x + 2 * y) % 8]
open('eight.ppm', 'wb').write(b'P6\n%d %d\n255\n' % (w, h) + bytes(px))
bw = []
for y in range(h):
    for x in range(w):
        bw += [0, 0, 0] if (x * y + x) % 3 == 0 else [255, 255, 255]
open('mono.ppm', 'wb').write(b'P6\n%d %d\n255\n' % (w, h) + bytes(bw))
PY
ref() { convert "$1" -depth 8 "ppm:$2"; }
convert colours.ppm BMP3:colours-v3.bmp
convert colours.ppm BMP:colours-v5.bmp
convert colours.ppm -define bmp:format=bmp4 colours-v4.bmp
convert eight.ppm -type Palette BMP3:eight-4bit.bmp
convert eight.ppm -type Palette -compress RLE BMP3:eight-rle8.bmp
convert mono.ppm -type Bilevel BMP3:mono-1bit.bmp
convert colours.ppm -define bmp:subtype=RGB565 BMP:colours-565.bmp
convert colours.ppm PNG24:colours.png
convert colours.ppm -interlace PNG PNG24:colours-interlaced.png
convert colours.ppm -depth 16 PNG48:colours-16bit.png
convert eight.ppm PNG8:eight-palette.png
convert colours.ppm -colorspace Gray -depth 2 PNG:grey-2bit.png
for f in colours-v3.bmp colours-v5.bmp colours-v4.bmp eight-4bit.bmp eight-rle8.bmp mono-1bit.bmp colours-565.bmp \
         colours.png colours-interlaced.png colours-16bit.png eight-palette.png grey-2bit.png; do
  ref "$f" "${f%.*}-${f##*.}.ppm"
done
cjpeg -quality 90 colours.ppm > colours.jpg
cjpeg -quality 90 -progressive colours.ppm > colours-progressive.jpg
cjpeg -quality 90 -grayscale colours.ppm > colours-grey.jpg
convert colours.ppm -colorspace CMYK -quality 95 colours-cmyk.jpg
for f in colours.jpg colours-progressive.jpg; do djpeg -pnm "$f" > "${f%.*}-jpg.ppm"; done
djpeg -pnm colours-grey.jpg | convert pgm:- -depth 8 ppm:colours-grey-jpg.ppm
# The CMYK picture's reference is ImageMagick's own conversion of its inks.
convert colours-cmyk.jpg -colorspace sRGB -depth 8 ppm:colours-cmyk-jpg.ppm
# GIF, TIFF, PCX and Targa.
convert eight.ppm GIF:eight.gif
convert eight.ppm -interlace GIF GIF:eight-interlaced.gif
convert colours.ppm -compress None TIFF:colours.tif
convert colours.ppm -compress LZW TIFF:colours-lzw.tif
convert eight.ppm -type Palette TIFF:eight-palette.tif
convert mono.ppm -type Bilevel -compress Group4 TIFF:mono-fax.tif
convert colours.ppm -depth 16 TIFF:colours-16bit.tif
convert colours.ppm PCX:colours.pcx
convert eight.ppm -type Palette PCX:eight-256.pcx
convert mono.ppm -type Bilevel PCX:mono.pcx
convert colours.ppm -compress None TGA:colours.tga
convert colours.ppm -compress RLE TGA:colours-rle.tga
convert eight.ppm -type Palette -compress None TGA:eight-mapped.tga
convert colours.ppm -colorspace Gray TGA:grey.tga
for f in eight.gif eight-interlaced.gif colours.tif colours-lzw.tif eight-palette.tif mono-fax.tif colours-16bit.tif; do
  ref "$f" "${f%.*}-${f##*.}.ppm"
done
# ImageMagick leaves Targa rows in file order and reads 1-bit PCX without its
# palette: netpbm decodes these formats as they are written.
for f in colours.pcx eight-256.pcx mono.pcx; do pcxtoppm "$f" > "${f%.*}-pcx.ppm"; done
for f in colours.tga colours-rle.tga eight-mapped.tga grey.tga; do tgatoppm "$f" > "${f%.*}-tga.ppm"; done
# Planar 16-colour and 1-bit PCX come from netpbm.
ppmtopcx -planes 4 eight.ppm > eight-planar.pcx
ppmtopbm() { pnmquant 2 "$1" 2>/dev/null | ppmtopgm | pgmtopbm -threshold; }
ppmtopbm mono.ppm | ppmtopcx > mono-1bit.pcx
pcxtoppm eight-planar.pcx > eight-planar-pcx.ppm
pcxtoppm mono-1bit.pcx > mono-1bit-pcx.ppm
# What libjpeg's own writer at quality 100 gives back for the colour picture.
cjpeg -quality 100 colours.ppm | djpeg -pnm > colours-written-jpg.ppm
# Sun raster, ILBM, GEM IMG and Netpbm, with netpbm's decoders as the reference.
convert colours.ppm SUN:colours.ras
convert eight.ppm -type Palette SUN:eight.ras
convert mono.ppm -type Bilevel SUN:mono.ras
convert colours.ppm -compress RLE SUN:colours-rle.ras
ppmtoilbm -24if colours.ppm > colours-24.iff
ppmtoilbm -maxplanes 5 eight.ppm > eight-planes.iff
ppmtoilbm -ham6 -hamforce colours.ppm > colours-ham.iff
ppmtoilbm -compress eight.ppm > eight-rle.iff
pnmquant 2 mono.ppm 2>/dev/null | ppmtopgm | pgmtopbm -threshold | pbmtogem > mono.img
pnmquant 2 mono.ppm 2>/dev/null | ppmtopgm | pgmtopbm -threshold > mono.pbm
pnmtoplainpnm mono.pbm > mono-plain.pbm
ppmtopgm colours.ppm > grey.pgm
pnmtoplainpnm grey.pgm > grey-plain.pgm
pnmtoplainpnm colours.ppm > colours-plain.ppm
for f in colours.ras eight.ras mono.ras colours-rle.ras; do rasttopnm "$f" | pnmtopnm -plain | pnmtopnm > /dev/null; convert "$f" -depth 8 "ppm:${f%.*}-ras.ppm"; done
for f in colours-24.iff eight-planes.iff colours-ham.iff eight-rle.iff; do ilbmtoppm "$f" > "${f%.*}-iff.ppm"; done
gemtopnm mono.img | ppmtoppm > mono-img.ppm
for f in mono.pbm mono-plain.pbm grey.pgm grey-plain.pgm; do ppmtoppm < "$f" > "${f%.*}-${f##*.}.ppm"; done
cp colours.ppm colours-plain-ppm.ppm
