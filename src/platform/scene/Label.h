// A text label drawn with a TrueType font: size, maximum line width with word wrapping,
// alignment, its own text colour (separate from the node colour), shadow and line height.
// Sizes come from the font's real metrics at once; the picture (coverage, one byte per
// pixel, at most the renderer's largest texture side) is rasterised when first drawn after
// a change.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Node.h"
#include "platform/scene/Texture.h"

namespace platform {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    /// A label of a font file (resolved through the file service) at a size in design units.
    /// `dimensions` of (0, 0) makes the label as large as its text. A font that cannot be
    /// opened gives a label with no size (logged), not a failure.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);

    Label();
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment);

    const char* getClassName() const override { return "Label"; }
    void addDumpFields(ValueMap& fields) const override;

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    /// Lines longer than this wrap at spaces; a word longer than a line is broken. 0 = no wrap.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    /// A fixed box (0 in a direction = fit the text); a fixed width also wraps.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }

    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }

    /// A copy of the text in `color`, moved by `offset` (y up) and blurred by `blurRadius`
    /// units, drawn below the text.
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    void disableShadow();
    bool isShadowEnabled() const { return shadowEnabled_; }

    /// Distance between baselines of successive lines; 0 restores the font's own.
    void setLineHeight(float height);
    float getLineHeight() const;

    /// The wrapped lines as laid out now.
    const std::vector<std::string>& getLines() const { return lines_; }
    int getStringNumLines() const { return static_cast<int>(lines_.size()); }

    /// Raster resolution: pixels per design unit for every label; 0 (the default) follows
    /// the render view, so text is crisp on any frame size.
    static void setRasterScale(float pixelsPerUnit);
    static float getRasterScale();

    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

    /// Texture of the text as drawn (rasterised on demand); none for empty text.
    Texture* getTextTexture();
    Texture* getShadowTexture();
    /// Gives back the text pictures (a page scrolled far away); the next draw rebuilds them.
    void releasePicture();
    bool hasPicture() const { return textTexture_ || shadowTexture_; }

private:
    void layout();
    void rasterise();
    float measure(const std::string& text) const;
    std::vector<std::string> wrapParagraph(const std::string& paragraph, float maxWidth) const;

    std::string text_, displayText_;
    std::string fontFile_;
    float fontSize_ = 12;
    float maxLineWidth_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_{255, 255, 255, 255};
    bool shadowEnabled_ = false;
    Color4B shadowColor_{0, 0, 0, 128};
    Size shadowOffset_;
    int shadowBlur_ = 0;
    float lineHeight_ = 0;

    std::vector<std::string> lines_;
    std::vector<float> lineWidths_;
    float fontLineSkip_ = 0;
    float fontAscent_ = 0;
    float fontHeight_ = 0;

    bool rasterDirty_ = true;
    float rasterScaleUsed_ = 0;
    RefPtr<Texture> textTexture_;
    RefPtr<Texture> shadowTexture_;
    int shadowPad_ = 0;
    /// The text was already logged as too long for one picture.
    bool cutReported_ = false;
};

}  // namespace platform
