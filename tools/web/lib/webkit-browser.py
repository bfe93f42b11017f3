#!/usr/bin/python3
"""A bare WebKitGTK browser for WebKitWebDriver that keeps its website data (IndexedDB, the
service worker and its caches) in a profile folder, as MiniBrowser does not in automation mode:
so a new browser on the same profile finds what the last one stored.

    CAKE_WEBKIT_PROFILE=DIR webkit-browser.py --automation    (started by WebKitWebDriver)
"""

import os
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import Gtk, WebKit2  # noqa: E402

NAME = "CakeShopWebKit"


def main():
    profile = os.environ.get("CAKE_WEBKIT_PROFILE")
    if not profile or "--automation" not in sys.argv:
        sys.stderr.write("webkit-browser: run by WebKitWebDriver with CAKE_WEBKIT_PROFILE set\n")
        return 2
    manager = WebKit2.WebsiteDataManager(base_data_directory=os.path.join(profile, "data"),
                                         base_cache_directory=os.path.join(profile, "cache"))
    context = WebKit2.WebContext.new_with_website_data_manager(manager)
    context.set_automation_allowed(True)
    windows = []

    def create_view(_session, *_args):
        settings = WebKit2.Settings(enable_write_console_messages_to_stdout=True,
                                    enable_developer_extras=True)
        view = WebKit2.WebView(web_context=context, settings=settings,
                               is_controlled_by_automation=True)
        window = Gtk.Window()
        window.set_default_size(1024, 768)
        window.add(view)
        windows.append(window)

        def closed(_view):
            windows.remove(window)
            window.destroy()
            if not windows:
                Gtk.main_quit()

        view.connect("close", closed)
        window.show_all()
        return view

    def started(_context, session):
        info = WebKit2.ApplicationInfo()
        info.set_name(NAME)
        info.set_version(WebKit2.get_major_version(), WebKit2.get_minor_version(),
                         WebKit2.get_micro_version())
        session.set_application_info(info)
        session.connect("create-web-view", create_view)

    context.connect("automation-started", started)
    Gtk.main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
