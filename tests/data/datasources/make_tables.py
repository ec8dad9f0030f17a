#!/usr/bin/python3
# Writes the dBASE fixtures of the data-source tests with python3-dbf, a
# second implementation of the format (Debian package python3-dbf):
#   /usr/bin/python3 make_tables.py   (in this folder)
import datetime
import warnings

warnings.simplefilter("ignore")
import dbf


def people(name, codepage, city):
    t = dbf.Table(name, "NAME C(10); CITY C(12); AMOUNT N(10,2); RATE F(8,3); BORN D; MEMBER L; NOTE M",
                  dbf_type="db3", codepage=codepage)
    t.open(dbf.READ_WRITE)
    t.append(("Smith", "Bonn", 1234.5, 0.125, datetime.date(2002, 6, 6), True, "First line\r\nsecond line"))
    t.append(("Jones", city, -12.25, None, None, None, ""))
    t.append(("Old", "Gone", 1, 1, datetime.date(1999, 12, 31), False, "deleted"))
    t.append(("Brown", "", 7, 2, datetime.date(2000, 2, 29), False, "x" * 700))
    with t[2] as r:
        dbf.delete(r)
    t.close()
    # python3-dbf writes only T, F and ?; the German J of other programs is set by hand.
    with open(name, "r+b") as f:
        head = f.read(12)
        header_size = int.from_bytes(head[8:10], "little")
        record_size = int.from_bytes(head[10:12], "little")
        member = 1 + 10 + 12 + 10 + 8 + 8  # after the mark, NAME, CITY, AMOUNT, RATE, BORN
        f.seek(header_size + 3 * record_size + member)
        f.write(b"J")


people("people.dbf", "cp1252", "K\u00f6ln")
people("dos.dbf", "cp437", "M\u00fcnchen")

# 100 records without memo for walks with a selection file.
t = dbf.Table("numbers.dbf", "N N(5,0); WORD C(8)", dbf_type="db3", codepage="cp1252")
t.open(dbf.READ_WRITE)
for n in range(1, 101):
    t.append((n, "w%d" % n))
with t[9] as r:
    dbf.delete(r)
t.close()
with open("numbers.SEL", "wb") as f:
    # records 2, 5 and 10 (deleted) marked; 60 bytes, so records 61 on count as marked
    f.write(bytes(1 if n in (2, 5, 10) else 0 for n in range(1, 61)))
