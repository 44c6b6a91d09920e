"""Japanese study material as it comes from Windows: pages that declare no
encoding read correctly in each Japanese encoding, and a folder whose name
is in Shift_JIS bytes starts, answers the browser check and is matched by
the navigation rules."""
import os

from support.linux_case import LinuxProgramTestCase

TEXT = '漢字の読み方をおぼえよう。ひらがな、カタカナ、ＡＢＣ１２３、ー。'


def page_bytes(encoding, declared=None, body=TEXT):
    head = f'<meta charset="{declared}">' if declared else ''
    return (f'<!DOCTYPE html><html><head>{head}<title>t</title></head>'
            f'<body><p>{body}</p></body></html>').encode(encoding)


class UndeclaredEncodingTest(LinuxProgramTestCase):
    def test_pages_without_a_declared_encoding_read_as_japanese(self):
        # (the file's encoding, what the page declares, the encoding the engine should read it in)
        cases = [
            ('shift_jis', None, 'Shift_JIS'),
            ('utf-8', None, 'UTF-8'),
            ('euc_jp', None, 'EUC-JP'),
            ('iso2022_jp', None, 'ISO-2022-JP'),
            # A page's own declaration wins, whatever the bytes look like.
            ('euc_jp', 'EUC-JP', 'EUC-JP'),
            ('shift_jis', 'Shift_JIS', 'Shift_JIS'),
            ('utf-8', 'utf-8', 'UTF-8'),
        ]
        for i, (encoding, declared, expected) in enumerate(cases):
            with self.subTest(encoding=encoding, declared=declared):
                folder = os.path.join(self.tmp, f'enc-{i}')
                os.makedirs(folder)
                with open(os.path.join(folder, 'index.html'), 'wb') as f:
                    f.write(page_bytes(encoding, declared))
                app = self.start(folder)
                text = app.wait_probe(r'^page-text (.*)$')[1].group(1)
                self.assertEqual(text, f'{expected} {TEXT}')
                self.close(app)

    def test_a_long_utf8_page_cut_inside_a_character_is_still_utf8(self):
        # The program looks at the start of a page; there a character may be cut in two.
        folder = os.path.join(self.tmp, 'long')
        os.makedirs(folder)
        # Pad so that the program's 64 KiB sample ends one byte into a character.
        sample = 64 * 1024
        prefix = len(page_bytes('utf-8', body='').split(b'<p>')[0]) + len('<p>')
        pad = (sample - prefix - 1) % 3
        body = 'a' * pad + 'あ' * 40000
        self.assertEqual((sample - prefix - pad) % 3, 1)
        with open(os.path.join(folder, 'index.html'), 'wb') as f:
            f.write(page_bytes('utf-8', body=body))
        app = self.start(folder)
        text = app.wait_probe(r'^page-text (.*)$')[1].group(1)
        self.assertEqual(text, f'UTF-8 {body}')
        self.close(app)


# 日本語の教材 in Shift_JIS: none of its bytes is valid UTF-8.
SJIS_FOLDER = '日本語の教材'.encode('shift_jis')


class ShiftJisFolderTest(LinuxProgramTestCase):
    def test_folder_named_in_shift_jis_starts_and_its_pages_are_matched(self):
        folder = os.path.join(os.fsencode(self.tmp), SJIS_FOLDER)
        os.makedirs(folder)
        pages = {
            b'index.html': self.pings.script('sjis-index') + '<script>location.href = "menu.html";</script>',
            b'menu2.html': self.pings.script('sjis-menu') +
            '<script>setTimeout(function () { location.href = "contents.html"; }, 100);</script>',
        }
        for name, body in pages.items():
            with open(os.path.join(folder, name), 'w', encoding='utf-8') as f:
                f.write(f'<!DOCTYPE html><meta charset="utf-8"><body>{body}</body>')
        app = self.start(folder)
        self.pings.wait('sjis-index')
        # The browser check is answered with this folder's menu page, and the
        # flashcard signal from it is recognised as this folder's.
        self.pings.wait('sjis-menu')
        app.wait_probe(r'^before-navigate cancel=1 file://.*/%93%FA%96%7B%8C%EA%82%CC%8B%B3%8D%DE/contents\.html$')
        app.wait_states(lambda s: '_NET_WM_STATE_MAXIMIZED_HORZ' in s, 'flashcard mode')
        self.close(app)
