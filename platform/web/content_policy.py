"""The page's Content-Security-Policy: which scripts may run and which frames may open.
The page's own inline scripts and handlers are allowed by their hashes, its files and
its WebAssembly by 'self'; beyond that exactly the hosts the configured networks need:
the origin of each configured script and the hosts its settings list
("web_ads_hosts", "web_consent_hosts"). With no network configured the page may load
no script from another host and open no frame at all."""
import base64
import hashlib
import re
from urllib.parse import urlsplit

INLINE_SCRIPT = re.compile(r"<script>(.*?)</script>", re.S)
HANDLER = re.compile(r"""\son[a-z]+="([^"]*)\"""")


def source_hash(code):
    return "'sha256-" + base64.b64encode(hashlib.sha256(code.encode("utf-8")).digest()).decode() + "'"


def origin(address):
    parts = urlsplit(address)
    return f"{parts.scheme}://{parts.netloc}" if parts.scheme and parts.netloc else None


def network_hosts(settings):
    """The hosts of the networks the settings configure, in their order, each once."""
    hosts = []
    if settings.get("web_ads_client") and settings.get("web_ads_script"):
        hosts += [origin(settings["web_ads_script"])] + list(settings.get("web_ads_hosts", []))
    if settings.get("web_consent_script"):
        hosts += [origin(settings["web_consent_script"])] + list(settings.get("web_consent_hosts", []))
    seen = []
    for h in hosts:
        if h and h not in seen:
            seen.append(h)
    return seen


def policy(page, settings):
    """The policy for `page` (the finished index.html) under `settings` (settings.json)."""
    scripts = [source_hash(code) for code in INLINE_SCRIPT.findall(page)]
    handlers = [source_hash(code) for code in HANDLER.findall(page)]
    hosts = network_hosts(settings)
    script_src = ["'self'", "'wasm-unsafe-eval'"] + (["'unsafe-hashes'"] if handlers else []) + scripts + handlers
    return "; ".join([
        "script-src " + " ".join(script_src + hosts),
        "frame-src " + (" ".join(hosts) if hosts else "'none'"),
        "object-src 'none'",
        "base-uri 'none'",
    ])


def with_policy(page, settings):
    """`page` with its policy as the first thing after its charset, before any script."""
    meta = '<meta http-equiv="Content-Security-Policy" content="' + policy(page, settings) + '">'
    return page.replace('<meta charset="utf-8">', '<meta charset="utf-8">\n' + meta, 1)
