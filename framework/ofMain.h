#pragma once

// Everything an application uses of the framework, in one include.
#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofBaseDraws.h"
#include "ofCoreEvents.h"
#include "ofEvent.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofLog.h"
#include "ofMath.h"
#include "ofPoint.h"
#include "ofRectangle.h"
#include "ofTrueTypeFont.h"
#include "ofUtils.h"
