"""A tour of the game's screens: plays one level from a fresh store through every scene and its
main states (popups, an advert, open panels, a refusal, pieces in flight, time-outs), calling visit(name)
at each stop. The touch-area check and the contact sheet both walk it."""

from bot import Bot

LEVEL = 4  # two layers, some choices open and some locked


class Tour:
    def __init__(self, game, visit):
        self.g = game
        self.bot = Bot(game)
        self.visit = visit

    def stop(self, name, frames=0):
        if frames:
            self.g.step(frames)
        self.bot.close_ads()
        self.visit(name)

    def usable(self, name):
        o = self.g.find(name)
        return bool(o and o["active_in_hierarchy"] and o["button"] and o["button"]["interactable"])

    def press(self, handler, arg=None):
        self.bot.press(handler, arg)

    def wait(self, frames):
        self.bot.wait(frames)

    def run(self):
        self.menu()
        self.selection()
        self.order("order")
        self.cake_making()
        self.topping()
        self.packing()
        self.serving()
        self.press("ServingScene.NextScene")
        self.timeouts()
        self.order("order-again")
        self.finish_level()

    def menu(self):
        self.bot.until_scene("MainMenu")
        self.stop("menu-privacy", 60)
        self.press("ConcentAndPolicy.ShowConsent")
        self.stop("menu-consent", 10)
        self.press("ConcentAndPolicy.Accept")
        self.press("ConcentAndPolicy.PrivacyOkay")
        self.stop("menu", 10)
        self.g.ok("key", key="back")
        self.stop("menu-exit-popup", 5)
        self.press("ExitPopUp.NoButton")

    def selection(self):
        self.press("MainMenu.Play")
        self.bot.until_scene("SelectionScene")
        self.stop("selection-first-visit", 90)
        self.bot.tap("HomeBtn")
        self.bot.until_scene("MainMenu", 300)
        # The privacy notice read again brings the banner up over the main menu.
        self.press("ConcentAndPolicy.ShowPrivacy")
        self.press("ConcentAndPolicy.PrivacyOkay")
        self.stop("menu-banner", 60)
        self.press("MainMenu.Play")
        self.bot.until_scene("SelectionScene")
        # Three levels done: marks on 1 to 3, the highlight on 4; no more tutorial.
        self.g.ok("setprefs", prefs={"level": LEVEL, "Demo": 1})
        self.g.ok("load", scene="SelectionScene")
        self.stop("selection", 90)
        self.press("SelectionScene.SelectLevel", LEVEL)
        self.stop("selection-loading", 60)
        self.advert()

    def advert(self):
        # The interstitial comes up as the order loads, its close button a second later.
        for _ in range(60):
            if self.bot.active("AdCloseBtn"):
                return self.visit("advert")
            self.g.step(5)  # not the bot's wait, which closes adverts
        raise RuntimeError("the advert's close button never came up")

    def order(self, name):
        self.bot.until_scene("CustomerOrder", 1200)
        self.until_order()
        self.stop(name)

    def until_order(self):
        self.bot.until("the order", lambda: self.g.find("Cake0") is not None and self.bot.active("NextBtn"))

    def cake_making(self):
        layers, self.topping_no, self.centre_no = self.bot.read_order()
        self.press("CustomerOrder.NextScene")
        self.bot.until_scene("CakeMaking")
        self.stop("cake-arrival", 40)
        self.bot.tap("MiniDemand")
        self.stop("cake-hint", 10)
        self.press("CakeMaking.HintOkBtn")
        self.bot.tap("ColorBase")
        self.press("CakeMaking.CakeButtons", 0)
        self.stop("cake-refusal", 6)
        self.wait(40)
        self.bot.tap("MoldBase")
        self.stop("cake-mould-panel", 5)
        self.press("CakeMaking.MoldButtons", 0)
        self.wait(70)
        self.press("CakeMaking.BaskitArea")
        self.stop("cake-bin", 60)
        self.g.ok("drag", name="ColliderMold", to=[9.15, -2.2], frames=12)
        self.bot.until_scene("CakeMaking")
        self.wait(150)
        self.stop("cake-after-bin", 40)

        def seen(moment, layer):
            if layer == 0:
                self.stop("cake-" + moment, 0 if moment == "belt-left" else 5)

        self.bot.cake_making(layers, seen)

    def topping(self):
        self.bot.until_scene("ToppingScene")
        self.stop("topping", 70)
        self.bot.tap("MiniDemand2")
        self.stop("topping-hint", 10)
        self.press("ToppingScene.HintOkBtn")
        for _ in range(self.topping_no):
            self.press("BeltControllerTopping.RightBtn")
            self.wait(40)
        self.press("ToppingScene.Toping_Button", self.topping_no)
        self.stop("topping-flight", 12)
        self.wait(40)
        for _ in range(self.bot.items["toppings"] - self.topping_no):  # to the centre machine
            self.press("BeltControllerTopping.RightBtn")
            self.wait(40)
        self.press("ToppingScene.HandleBtn")
        self.stop("topping-centre-choice", 70)
        self.press("ToppingScene.CakeTopDecorationButton", self.centre_no)
        # Next comes up at the choice but is usable only once the piece has landed.
        self.bot.until("the topped cake", lambda: self.usable("NextBtn"), 300)
        self.stop("topping-next", 5)
        self.press("ToppingScene.NextScene")

    def packing(self):
        self.bot.until_scene("PackingScene")
        self.stop("packing", 100)
        self.press("PackingScene.BoxShow")
        self.press("PackingScene.BoxesButton", 2)
        self.stop("packing-box-tab", 5)
        self.press("PackingScene.RibbonShow")
        self.press("PackingScene.RibbonButton", 3)
        self.bot.until("the packed box", lambda: self.bot.active("NextBtn"), 300)
        self.stop("packing-ribbon-tab", 5)
        self.press("BeltControllerPacking.RightBtn")
        self.stop("packing-belt-right", 40)
        self.press("PackingScene.NextScene")

    def serving(self):
        self.bot.until_scene("ServingScene")
        self.stop("serving", 70)
        self.g.ok("drag", name="PackingBox", to=[1.3, 0.9], frames=12)
        self.stop("serving-coins", 45)
        self.bot.tap("Coins")
        self.bot.until("the next customer button", lambda: self.bot.active("NextBtn"), 300)
        self.stop("serving-next-customer", 5)

    def time_out(self):
        self.bot.until_scene("CustomerOrder", 1200)
        self.until_order()
        self.press("CustomerOrder.NextScene")
        self.bot.until_scene("CakeMaking")
        self.g.step(200, dt=1)

    def timeouts(self):
        self.g.ok("ads", fill=False, show_fails=True)  # the video offer then cannot play
        self.time_out()
        self.stop("timeout")
        self.press("TimeController.Replay")
        self.time_out()
        self.stop("timeout-video")
        self.press("TimeController.VideoButtonPress")
        self.stop("video-confirm", 2)
        self.press("TimeController.YesButtonPress")
        self.stop("video-none", 2)
        self.g.step(70)  # the message goes after a second
        self.press("TimeController.NoButtonPress")
        self.press("TimeController.NextVidowLevel")

    def finish_level(self):
        bot = self.bot
        layers, topping, centre = bot.read_order()
        bot.press("CustomerOrder.NextScene")
        bot.cake_making(layers)
        bot.topping(topping, centre)
        bot.packing(1, 1)
        bot.serving()
        bot.until("the level-complete popup", lambda: bot.active("NextLevelBtn"), 300)
        self.stop("level-complete", 30)
