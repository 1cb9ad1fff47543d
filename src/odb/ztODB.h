#pragma once
// The whole object database in one include.

#include "odb/ztODBClass.h"
#include "odb/ztODBContext.h"
#include "odb/ztODBDescription.h"
#include "odb/ztODBFramework.h"
#include "odb/ztODBFwMember.h"
#include "odb/ztODBMemberKinds.h"
#include "odb/ztODBMethod.h"
#include "odb/ztODBPrefetch.h"
#include "odb/ztODBSettingsLog.h"
#include "odb/ztODBWorkspace.h"
