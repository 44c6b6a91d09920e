// The class library, all of it.
#pragma once

#include "framework/core/Platform.h"
#include "framework/core/Object.h"
#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"
#include "framework/core/Wnd.h"
#include "framework/core/Dc.h"
#include "framework/core/Menu.h"
#include "framework/core/Dialog.h"
#include "framework/core/DialogEx.h"
#include "framework/core/Static.h"
#include "framework/core/View.h"
#include "framework/core/HtmlView.h"
#include "framework/core/WinApp.h"
#include "framework/core/ShellManager.h"
