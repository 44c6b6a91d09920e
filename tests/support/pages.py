"""Fixture pages and content folders."""
import os


def page(body, title='page', head=''):
    """A UTF-8 page that declares its charset, with body as its body."""
    return (f'<!DOCTYPE html><html><head><meta charset="utf-8">{head}<title>{title}</title></head>'
            f'<body>{body}</body></html>')


def write_page(folder, name, body, title='page'):
    """Writes page(body) as folder/name, making the folder if need be."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'w', encoding='utf-8') as f:
        f.write(page(body, title))
