"""Undeclared Japanese pages as they come from other systems, shared by the
program's end-to-end tests and the deck checker's tests: each fixture names
the encoding the program reads it in, so both suites hold the program and
the checker to the same answer."""
import os
from dataclasses import dataclass

TEXT = '漢字の読み方をおぼえよう。ひらがな、カタカナ、ＡＢＣ１２３、ー。'
# Longer than the 64 KiB the program once looked at, all of it ASCII.
LONG_ASCII_HEAD = '<!-- ' + 'a' * (70 * 1024) + ' -->'
# A curly quote pasted from a word processor in Windows-1252.
STRAY_QUOTE = b'\x93'
HALF_WIDTH_KATAKANA = 'ｶﾀｶﾅｶｰﾄﾞ'
CHAPTER = '第1章の問題'


@dataclass
class UndeclaredPage:
    name: str          # a word for the test's messages and the file's name
    data: bytes        # the whole page, without a declared charset
    encoding: str      # what the program reads it in (the engine's name)
    text: str          # what the learner reads in the body


def page_bytes(body, encoding, head='', extra=b''):
    """An HTML page without a charset declaration; extra goes at the start of the body."""
    start = f'<!DOCTYPE html><html><head>{head}<title>t</title></head><body><p>'.encode('ascii')
    return start + extra + body.encode(encoding) + b'</p></body></html>'


def undeclared_pages():
    """The fixtures the guess has to get right."""
    return [
        UndeclaredPage('utf8-after-long-ascii', page_bytes(TEXT, 'utf-8', head=LONG_ASCII_HEAD), 'UTF-8', TEXT),
        UndeclaredPage('utf8-stray-quote', page_bytes(TEXT, 'utf-8', extra=STRAY_QUOTE), 'UTF-8', '\ufffd' + TEXT),
        UndeclaredPage('half-width-katakana', page_bytes(HALF_WIDTH_KATAKANA, 'cp932'), 'Shift_JIS',
                       HALF_WIDTH_KATAKANA),
        UndeclaredPage('shift-jis', page_bytes(TEXT, 'cp932'), 'Shift_JIS', TEXT),
        UndeclaredPage('euc-jp', page_bytes(TEXT, 'euc_jp'), 'EUC-JP', TEXT),
        UndeclaredPage('iso-2022-jp', page_bytes(TEXT, 'iso2022_jp'), 'ISO-2022-JP', TEXT),
    ]


def unfitting_page():
    """A page of bytes beyond ASCII that fit no Japanese encoding (a binary
    file named like a page): shown in the engine's default, windows-1252."""
    garbage = bytes((i * 7919 + 13) % 128 + 128 for i in range(3000))
    return b'<html><body>' + garbage + b'</body></html>'


def chapter_page():
    """A Shift_JIS page whose chapter heading holds bytes Windows-1252 lacks
    (0x81 in 第, 0x8F in 章), followed by its links."""
    body = (f'<p>{CHAPTER}</p>\n<a href="第1章/menu2.html">第1章</a>\n'
            f'<a href="exit.html">おわり</a>\n')
    return ('<!DOCTYPE html><html><head><meta http-equiv="X-UA-Compatible" content="IE=edge">'
            f'<title>t</title></head><body>\n{body}</body></html>\n').encode('cp932')


def frameset_pages(report=lambda frame: '', side_encoding=None):
    """A frameset of two frames that declare no charset, a Japanese UTF-8 page
    and a plain ASCII one (or Japanese in side_encoding), both pages the
    program loads anywhere (the menu page, in the folder and in a subfolder).
    report(frame) is ASCII markup each frame ends with, to tell what it read;
    it changes no guess."""
    frameset = ('<!DOCTYPE html><html><head><meta charset="utf-8"><title>t</title></head>'
                '<frameset cols="50%,50%"><frame name="text" src="menu2.html">'
                '<frame name="side" src="sub/menu2.html"></frameset></html>')
    japanese = ('<!DOCTYPE html><html><head><title>t</title></head><body>'
                f'<p>{TEXT}</p>{report("text")}</body></html>')
    side = ('<!DOCTYPE html><html><head><title>t</title></head><body>'
            f'<p>{TEXT if side_encoding else "side"}</p>{report("side")}</body></html>')
    return {'index.html': frameset.encode('ascii'), 'menu2.html': japanese.encode('utf-8'),
            'sub/menu2.html': side.encode(side_encoding or 'ascii')}


def write(folder, name, data):
    os.makedirs(os.path.dirname(os.path.join(folder, name)) or folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)
