#!/usr/bin/env python3
"""Makes the served folder out of the page emscripten linked: the game's files under names that carry
their version (a hash of their bytes, so a browser may keep them for good), index.html with the loader
(web/loader.js) and the table of those files in place of emscripten's script tag, the service worker
(web/sw.js) with the version of the whole and the list of what it keeps, the web app's manifest
(web/manifest.webmanifest) pointing at the icons, and beside every file that compresses a `NAME.gz`,
which web/serve.py sends to a browser that takes gzip.
  web/make_site.py LINKED_FOLDER ICON_FOLDER WEB_SOURCE_FOLDER SITE_FOLDER
Python's standard library only.
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import sys

GAME_FILES = {"js": "index.js", "wasm": "index.wasm", "data": "index.data"}
# What emscripten's {{{ SCRIPT }}} became in the linked page.
SCRIPT_TAG = re.compile(r'<script[^>]*\ssrc="index\.js"[^>]*></script>')
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest")


def versioned(name, data):
    stem, ext = os.path.splitext(name)
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}{ext}"


def read(path, mode="rb"):
    with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8"})) as file:
        return file.read()


def write(path, data):
    with open(path, "wb") as file:
        file.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def main():
    if len(sys.argv) != 5:
        sys.exit("usage: web/make_site.py LINKED_FOLDER ICON_FOLDER WEB_SOURCE_FOLDER SITE_FOLDER")
    linked, icons, source, site = sys.argv[1:]
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(site)

    table = {}
    for key, name in GAME_FILES.items():
        data = read(os.path.join(linked, name))
        served = versioned(name, data)
        write(os.path.join(site, served), data)
        table[key] = {"url": served, "bytes": len(data)}

    manifest = json.loads(read(os.path.join(source, "manifest.webmanifest"), "r"))
    icon_names = {}
    for icon in manifest["icons"]:
        data = read(os.path.join(icons, icon["src"]))
        icon_names[icon["src"]] = icon["src"] = versioned(icon["src"], data)
        write(os.path.join(site, icon["src"]), data)
    write(os.path.join(site, "manifest.webmanifest"), json.dumps(manifest, indent=2) + "\n")

    page = read(os.path.join(linked, "index.html"), "r")
    if len(SCRIPT_TAG.findall(page)) != 1:
        sys.exit("make_site: the linked page does not load index.js by one script tag")
    loader = read(os.path.join(source, "loader.js"), "r")
    script = f"<script>\nvar latchkeyFiles = {json.dumps(table)};\n</script>\n<script>\n{loader}</script>"
    page = SCRIPT_TAG.sub(lambda _: script, page)
    for name, served in icon_names.items():
        page = page.replace(f'href="{name}"', f'href="{served}"')
    write(os.path.join(site, "index.html"), page)

    kept = ["./", "manifest.webmanifest"] + [entry["url"] for entry in table.values()] + list(icon_names.values())
    version = hashlib.sha256("\n".join(kept[1:] + [page]).encode("utf-8")).hexdigest()[:12]
    worker = read(os.path.join(source, "sw.js"), "r")
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(kept))
    write(os.path.join(site, "sw.js"), worker)

    for name in os.listdir(site):
        if name.endswith(COMPRESSED):
            data = read(os.path.join(site, name))
            write(os.path.join(site, name + ".gz"), gzip.compress(data, compresslevel=9, mtime=0))
    print(f"make_site: version {version}, " +
          ", ".join(f"{entry['url']} {entry['bytes']} bytes" for entry in table.values()))


if __name__ == "__main__":
    main()
