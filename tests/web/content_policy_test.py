#!/usr/bin/env python3
"""The page's Content-Security-Policy lists exactly the hosts of the configured networks,
none without one, and allows the page's own inline code by its hashes only."""
import base64
import hashlib
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "platform", "web"))
from content_policy import policy, with_policy  # noqa: E402

PAGE = """<!doctype html><html><head><meta charset="utf-8"><script>var a = 1;</script></head>
<body><canvas oncontextmenu="event.preventDefault()"></canvas><script async src="trainpuzzle.js"></script>
<script>start();</script></body></html>"""
ADS = {"web_ads_client": "ca-pub-1", "web_ads_script": "https://pagead2.googlesyndication.com/pagead/js/adsbygoogle.js",
       "web_ads_hosts": ["https://googleads.g.doubleclick.net", "https://tpc.googlesyndication.com"]}
CONSENT = {"web_consent_script": "https://cmp.example.com/v2/tcf.js?id=7", "web_consent_hosts": ["https://cdn.example.com"]}


def directive(text, name):
    for part in text.split("; "):
        if part.startswith(name + " "):
            return part.split(" ")[1:]
    raise AssertionError(name + " missing from " + text)


def sha(code):
    return "'sha256-" + base64.b64encode(hashlib.sha256(code.encode()).digest()).decode() + "'"


class ContentPolicy(unittest.TestCase):
    def test_hosts_are_exactly_the_configured_networks(self):
        cases = [
            ("no network", {"web_ads_script": ADS["web_ads_script"], "web_ads_hosts": ADS["web_ads_hosts"]}, []),
            ("ads", ADS, ["https://pagead2.googlesyndication.com", "https://googleads.g.doubleclick.net",
                          "https://tpc.googlesyndication.com"]),
            ("ads without a script address", dict(ADS, web_ads_script=""), []),
            ("consent", CONSENT, ["https://cmp.example.com", "https://cdn.example.com"]),
            ("both, a host listed twice", {**ADS, **CONSENT, "web_consent_hosts": ["https://tpc.googlesyndication.com"]},
             ["https://pagead2.googlesyndication.com", "https://googleads.g.doubleclick.net",
              "https://tpc.googlesyndication.com", "https://cmp.example.com"]),
        ]
        for name, settings, hosts in cases:
            with self.subTest(name):
                text = policy(PAGE, settings)
                others = [s for s in directive(text, "script-src") if s.startswith("http")]
                self.assertEqual(others, hosts)
                self.assertEqual(directive(text, "frame-src"), hosts or ["'none'"])
                self.assertEqual(directive(text, "object-src"), ["'none'"])

    def test_inline_code_runs_by_its_hash_alone(self):
        script_src = directive(policy(PAGE, {}), "script-src")
        for code in ["var a = 1;", "start();", "event.preventDefault()"]:
            self.assertIn(sha(code), script_src)
        self.assertNotIn("'unsafe-inline'", script_src)
        changed = directive(policy(PAGE.replace("start();", "evil();"), {}), "script-src")
        self.assertNotIn(sha("start();"), changed)

    def test_the_policy_stands_before_every_script(self):
        page = with_policy(PAGE, ADS)
        self.assertLess(page.index("Content-Security-Policy"), page.index("<script"))


if __name__ == "__main__":
    unittest.main()
