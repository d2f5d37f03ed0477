/*
 * Checks the two panel elements that hold no settings value, the drawable and the file lister.
 * Each is added to the current target page and sized from the given width and height plus an
 * 18-pixel label band. Each is stacked in the page's first column and never entered in
 * xmlBindings, so named getters cannot reach it. An invalid target page, or a panel without pages,
 * yields null and adds nothing.
 */
#include "panelTestSupport.h"

#include "guiTypeDrawable.h"
#include "guiTypeFileLister.h"
#include "ofHeadlessContext.h"
#include "ofImage.h"

namespace {
// From fonts-dejavu-core.
const std::string sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Each test starts from reset class-wide panel values and a panel set up with one page, so
// targetPanel 0 is the only valid page.
class PanelUnboundElements : public testing::Test {
protected:
    void SetUp() override {
        resetPanelClassValues();
        setUpApplicationPanel(panel);
    }

    guiTypeDrawable* addDrawable() { return panel.addDrawable("Base Texture", &image, 150, 150); }
    guiTypeFileLister* addLister() { return panel.addFileLister("image lister", &model, 200, 300); }

    ofHeadlessContext gl;
    ofImage image;
    fileListModel model;
    guiControlPanel panel;
};
}  // namespace

TEST_F(PanelUnboundElements, addDrawableSizesAndPlacesAnUnboundDrawable) {
    guiTypeDrawable* drawable = addDrawable();
    ASSERT_NE(drawable, nullptr);
    EXPECT_EQ(drawable->name, "Base Texture");
    EXPECT_EQ(drawable->drawable, &image);
    EXPECT_EQ(drawable->xmlName, "");
    EXPECT_FLOAT_EQ(drawable->hitArea.width, 150);
    EXPECT_FLOAT_EQ(drawable->hitArea.height, 150);
    EXPECT_FLOAT_EQ(drawable->boundingBox.x, 20);  // the page's first column
    // The 150 of the image plus the 13-pixel label and the 5-pixel gap.
    EXPECT_FLOAT_EQ(drawable->boundingBox.height, 168);
    EXPECT_EQ(panel.elements.back(), drawable);
    EXPECT_EQ(panel.panels[0]->children, std::vector<guiBaseObject*>{drawable});
    EXPECT_TRUE(panel.xmlBindings.empty());
}

TEST_F(PanelUnboundElements, addFileListerDerivesItsXmlNameButBindsNothing) {
    guiTypeDrawable* drawable = addDrawable();
    guiTypeFileLister* lister = addLister();
    ASSERT_NE(lister, nullptr);
    EXPECT_EQ(lister->xmlName, "IMAGE_LISTER");
    EXPECT_EQ(lister->model, &model);
    EXPECT_FLOAT_EQ(lister->hitArea.width, 200);
    EXPECT_FLOAT_EQ(lister->boundingBox.height, 318);
    // Below the drawable: its 168 pixels and the page's spacing of 16.
    EXPECT_FLOAT_EQ(lister->boundingBox.y, drawable->boundingBox.y + 168 + 16);
    EXPECT_EQ(panel.elements.back(), lister);
    EXPECT_TRUE(panel.xmlBindings.empty());

    LogCapture log;
    // The lister has an xmlName but no binding, so the lookup finds nothing: 0 comes back and the
    // log names the missing key.
    EXPECT_EQ(panel.getIntValue("IMAGE_LISTER", 0), 0);
    EXPECT_NE(log.text().find("IMAGE_LISTER"), std::string::npos);
}

TEST_F(PanelUnboundElements, bothCopyTheKeepColumnWidthFlag) {
    for (bool keep : {false, true}) {
        panel.keepColumnWidth = keep;
        EXPECT_EQ(addDrawable()->keepColumnWidth, keep);
        EXPECT_EQ(addLister()->keepColumnWidth, keep);
    }
}

TEST_F(PanelUnboundElements, withoutAValidTargetPageNothingIsCreated) {
    guiControlPanel withoutPages;
    // Index -1 lies below the pages and 1 past the single page.
    for (int target : {-1, 1}) {
        panel.targetPanel = target;
        EXPECT_EQ(addDrawable(), nullptr) << target;
        EXPECT_EQ(addLister(), nullptr) << target;
    }
    EXPECT_EQ(withoutPages.addDrawable("d", &image, 10, 10), nullptr);
    EXPECT_EQ(withoutPages.addFileLister("f", &model, 10, 10), nullptr);
    EXPECT_EQ(panel.elements.size(), 1u);  // the page alone
    EXPECT_TRUE(panel.panels[0]->children.empty());
    EXPECT_TRUE(withoutPages.elements.empty());
}

// The page measures an unbound element before it gets the panel's font.
TEST_F(PanelUnboundElements, thePageMeasuresThemInTheBitmapFont) {
    panel.loadFont(sans, 30);
    ASSERT_TRUE(panel.usingTTF);
    const float columnTop = panel.panels[0]->columns[0].y;

    guiTypeDrawable* drawable = addDrawable();
    // The bitmap line height 13 and gap 5 above the 150-pixel image, then the spacing of 16. The
    // page measured before the TTF font reached the element, though the element itself ends up
    // using it.
    EXPECT_FLOAT_EQ(panel.panels[0]->columns[0].y, columnTop + 13 + 5 + 150 + 16);
    EXPECT_TRUE(drawable->textRenderer.usingTTF);

    guiTypeFileLister* lister = addLister();
    // The second add puts the lister's 318 (300 + 18) and another 16 on top.
    EXPECT_FLOAT_EQ(panel.panels[0]->columns[0].y, columnTop + 2 * 16 + 168 + 318);
    EXPECT_TRUE(lister->textRenderer.usingTTF);
}
