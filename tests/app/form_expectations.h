// What the window's form holds as built: names, classes, default texts, tips,
// states, tab order.
//
// Written from the window's description of each widget, independently of the
// form file, so that a test comparing the built window against this table can
// catch a form that drifted. All strings are UTF-8.
//
// Conventions of the table:
//   text       nullptr where no text property matters (tables, combo boxes,
//              date edit, graphics view, tab widget); "" where the widget is
//              deliberately left without text.
//   tooltip    "" for every widget that has no tooltip.
//   status_tip "" when none.
//   checked    1 / 0 for check boxes, -1 otherwise.
//   read_only  1 / 0 for line edits as built, -1 otherwise.
#pragma once

struct FormRow {
    const char* name;        // object name
    const char* cls;         // Qt class name
    const char* text;        // default text / title; nullptr when none matters
    const char* tooltip;     // "" when none; nullptr only when unknown
    const char* status_tip;  // "" when none
    int checked;             // check boxes: 1 / 0; -1 otherwise
    int read_only;           // line edits: 1 / 0; -1 otherwise
};

// Tooltip shared by the H and D rows of the population grid.
#define FE_TIP_REMOVED "治愈人数(H)+死亡人数(D)=移除人数(R)"
// Tooltip shared by the three end-condition fields.
#define FE_TIP_END_COND "冒号前面的数字代表要求小于的人数,后面的数字代表持续天数,不带则为1"

inline const FormRow form_rows[] = {
    // ---- Central grid: the five group boxes --------------------------------
    {"groupBox", "QGroupBox", "模型与参数", "", "", -1, -1},
    {"gpb_chart", "QGroupBox", "发展模拟", "", "", -1, -1},
    {"gpb_sweep", "QGroupBox", "参数扫描", "", "", -1, -1},
    {"groupBox_6", "QGroupBox", "特征标志", "", "", -1, -1},
    {"groupBox_4", "QGroupBox", "功能区", "", "", -1, -1},

    // ---- Left panel ---------------------------------------------------------
    {"btn_seir_show", "QPushButton", "", "点击显示逻辑模型图", "点击切换模型图与数据图", -1, -1},
    {"groupBox_3", "QGroupBox", "人群参数", "", "", -1, -1},
    {"groupBox_2", "QGroupBox", "自然传播参数", "", "", -1, -1},
    {"groupBox_5", "QGroupBox", "人为干预参数", "", "", -1, -1},

    // ---- Population grid: header row ---------------------------------------
    {"label_9", "QLabel", "初始", "", "", -1, -1},
    {"chk_update_current", "QCheckBox", "当前", "如选中,可修改数据,支持'+0.2',代表每天加0.2人", "",
     0, -1},
    {"label_18", "QLabel", "显示", "", "", -1, -1},
    {"label_20", "QLabel", "目标", "", "", -1, -1},

    // row 1: total
    {"label_2", "QLabel", "总人数", "", "", -1, -1},
    {"txt_total", "QLineEdit", "10000", "", "", -1, 0},
    {"txt_total_2", "QLineEdit", "10000", "当前存活人数", "", -1, 1},
    {"chk_remove", "QCheckBox", "", "是否显示移除人数", "", 0, -1},
    {"chk_test", "QCheckBox", "", "", "", 0, -1},

    // row 2: S
    {"label_3", "QLabel", "易感人数(S)", "", "", -1, -1},
    {"txt_sheep", "QLineEdit", "9990", "容易被感染的人数", "", -1, 0},
    {"txt_sheep_2", "QLineEdit", "9990", "", "", -1, 1},
    {"chk_sheep", "QCheckBox", "", "是否显示易感人数", "", 0, -1},
    {"chk_wolf_imort_increased", "QCheckBox", "", "实际数据确感人数新增线", "", 0, -1},

    // row 3: E
    {"label_5", "QLabel", "潜伏人数(E)", "潜伏期人数,不知其患病", "", -1, -1},
    {"txt_dog", "QLineEdit", "10", "未发病,具有传染性,无隔离,危险!", "", -1, 0},
    {"txt_dog_2", "QLineEdit", "10", "", "", -1, 1},
    {"chk_dog", "QCheckBox", "", "是否显示潜伏人数", "", 1, -1},
    {"chk_wolf_increased", "QCheckBox", "", "预测中的确感人数新增线", "", 0, -1},

    // row 4: I (the row label is a flat button)
    {"btn_wolf_change", "QPushButton", "确感人数(I)",
     "模型内代表确定感染的人数I,里面去除了R(治愈者+死亡者),官方的数据里面是历史累积的确诊人数I',"
     "包含了移除者. 可点击切换显示类型",
     "", -1, -1},
    {"txt_wolf", "QLineEdit", "0", "已发病的人,被完全隔离,无传染性", "", -1, 0},
    {"txt_wolf_2", "QLineEdit", "0", "", "", -1, 1},
    {"chk_wolf", "QCheckBox", "", "是否显示感染人数", "", 1, -1},
    {"chk_wolf_target", "QCheckBox", "", "是否显示导入的感染人数", "", 0, -1},

    // row 5: H
    {"label_11", "QLabel", "治愈人数(H)", FE_TIP_REMOVED, "", -1, -1},
    {"txt_lion", "QLineEdit", "0", FE_TIP_REMOVED, "", -1, 0},
    {"txt_lion_2", "QLineEdit", "0", "", "", -1, 1},
    {"chk_lion", "QCheckBox", "", "是否显示治愈人数", "", 1, -1},
    {"chk_lion_target", "QCheckBox", "", "是否显示导入的治愈人数", "", 0, -1},

    // row 6: D
    {"label_13", "QLabel", "死亡人数(D)", FE_TIP_REMOVED, "", -1, -1},
    {"txt_die", "QLineEdit", "0", FE_TIP_REMOVED, "", -1, 0},
    {"txt_die_2", "QLineEdit", "0", "", "", -1, 1},
    {"chk_die", "QCheckBox", "", "是否显示死亡人数", "", 1, -1},
    {"chk_die_target", "QCheckBox", "", "是否显示导入死亡人数", "", 0, -1},

    // ---- Chart option grid --------------------------------------------------
    {"chk_update", "QCheckBox", "仿真时更新图表",
     "选中时仿真时更新图表,速度慢;不选中,仿真完再更新图表,速度快", "", 1, -1},
    {"chk_normlized", "QCheckBox", "纵坐标归一化", "归一化,所有数据除以总人数", "", 0, -1},
    {"chk_range_choose", "QCheckBox", "仿真数据范围", "有导入数据时,图表显示范围以仿真数据为主", "",
     0, -1},
    {"chk_date", "QCheckBox", "横坐标日期化", "", "", 0, -1},
    {"date_picker", "QDateEdit", nullptr, "起始日期", "", -1, -1},
    {"chk_log_y", "QCheckBox", "对数纵坐标", "纵坐标取对数刻度,小的数值也看得清", "", 0, -1},

    // ---- Natural transmission group -----------------------------------------
    {"label_6", "QLabel", "感染率(λ)", "病毒携带者日均感染人数. 为R0(人均感染数)除以潜伏天数", "",
     -1, -1},
    {"txt_see", "QLineEdit", "0.231", "病毒携带者日均感染人数. 为R0(人均感染数)除以潜伏天数", "",
     -1, 0},
    {"chk_dog_bite", "QCheckBox", "潜伏期传染性", "潜伏期是否具有传染性,影响感染率的基数", "", 1,
     -1},
    {"btn_quick_diff", "QPushButton", "计算误差", "功能同参数扫描内的误差计算,根据权重项计算误差",
     "", -1, -1},

    {"label_12", "QLabel", "发病率(σ)", "从潜伏期到发病确认感染,与潜伏期是倒数的关系", "", -1, -1},
    {"txt_hunt", "QLineEdit", "0.2", "表示潜伏期的人发病被确认患病,发病后被隔离无传染性", "", -1,
     0},
    {"label_15", "QLabel", "平均潜伏期(天)", "", "", -1, -1},
    {"txt_hunt_day", "QLineEdit", "5", "潜伏者经过潜伏期后进入发病,与发病率是倒数的关系", "", -1,
     0},

    {"label_7", "QLabel", "移除率(γ)", "个体自愈被治愈或者死亡", "", -1, -1},
    {"txt_escape", "QLineEdit", "0.1", "个体自愈被治愈或者死亡", "", -1, 0},
    {"label_19", "QLabel", "移除数自愈率(α)", "自然状态下个体发病后自恢复的占比,加死亡率=1", "", -1,
     -1},
    {"txt_escape_success", "QLineEdit", "0.8", "确认感染人群的治愈率,加死亡率=移除率", "", -1, 0},

    {"label_8", "QLabel", "抗体失效(μ)", "表示治愈的人一段时间后失去了抗体成为了易感人群", "", -1,
     -1},
    {"txt_sheep_again", "QLineEdit", "0", "表示治愈的人一段时间后失去了抗体成为了易感人群", "", -1,
     0},
    {"label_16", "QLabel", "移除数死亡率(β)", "个体自然状态下发病后的死亡率,加自愈率=1", "", -1,
     -1},
    {"txt_unescape", "QLineEdit", "0.2", "确认感染人群的日均死亡率,加自愈率=移除率", "", -1, 0},

    // ---- Intervention group -------------------------------------------------
    {"chk_shelf", "QCheckBox", "隔离强度(k1)", "使能隔离因素,控制接触率", "", 0, -1},
    // Editable as built; the first reset at start-up makes it read-only.
    {"txt_see_shelf", "QLineEdit", "0.7", "折扣接触率,越高,导致接触率越低", "", -1, 0},
    {"chk_help_escape", "QCheckBox", "医疗收容(k2)", "k2医疗的收容能力,作用于移除率上,推荐>1", "",
     0, -1},
    {"txt_escape_ga", "QLineEdit", "1.2", "", "", -1, 1},
    {"chk_help_escape_success", "QCheckBox", "治愈增益(k3)",
     "医疗手段作用于自愈率上,大大提高自愈率", "", 0, -1},
    {"txt_escape_success_ga", "QLineEdit", "1.5", "", "", -1, 1},
    // Shortcut Alt+D is set on the button, not through a mnemonic in the text.
    {"btn_var_fun", "QPushButton", "参数扫描", "", "", -1, -1},
    {"chk_just_sweep", "QCheckBox", "仅扫描", "仅扫描参数,不要求结果,保存在sweep文件夹下面", "", 0,
     -1},

    // ---- Chart group --------------------------------------------------------
    {"graphicsView", "QGraphicsView", nullptr, "", "", -1, -1},

    // ---- Run controls -------------------------------------------------------
    {"btn_next_day", "QPushButton", "推演", "", "", -1, -1},
    {"label_10", "QLabel", "天数", "", "", -1, -1},
    {"btn_back", "QPushButton", "回退", "可回退到N天前的数据", "回到到几天前,数据不能恢复", -1, -1},
    {"txt_sim_day", "QLineEdit", "1", "", "", -1, 0},
    {"btn_stop", "QPushButton", "停止", "", "", -1, -1},
    {"btn_reset", "QPushButton", "重置", "", "", -1, -1},
    {"btn_export", "QPushButton", "导出", "", "", -1, -1},
    {"btn_import", "QPushButton", "导入", "", "", -1, -1},

    // ---- Sweep panel --------------------------------------------------------
    {"tabWidget", "QTabWidget", nullptr, "", "", -1, -1},
    {"tab_sweep_par", "QWidget", "设置", "", "", -1, -1},
    {"tab_sweep_res", "QWidget", "结果", "", "", -1, -1},

    // settings tab: variable entry
    {"cbx_var_list", "QComboBox", nullptr, "", "", -1, -1},
    {"txt_var_range", "QLineEdit", "0:0.5", "", "", -1, 0},
    {"txt_var_times", "QLineEdit", "10", "扫描间隔,包含首尾,因此至少为2次", "", -1, 0},
    {"txt_var_interval", "QLineEdit", "0.5", "间隔计算了首尾值,因此次数计算+1", "", -1, 0},

    // settings tab: weights
    {"btn_diff_calc", "QPushButton", "误差计算",
     "根据权重计算与导入数据的误差,天数为下方扫描的天数", "", -1, -1},
    {"txt_con_w", "QLineEdit", "1", "", "", -1, 0},
    {"txt_cure_w", "QLineEdit", "1", "", "", -1, 0},
    {"txt_die_w", "QLineEdit", "1", "", "", -1, 0},
    {"txt_diff_w", "QLineEdit", "0", "为了拟合趋势,推荐加入导数项的权重", "", -1, 0},
    {"txt_pos_w", "QLineEdit", "1", "设置大于1的数,可以实现尽量拟合在数据上面的效果", "", -1, 0},

    // settings tab: days and rows
    {"txt_sweep_days", "QLineEdit", "5", "", "", -1, 0},
    {"btn_add", "QPushButton", "添加", "", "", -1, -1},
    {"btn_del", "QPushButton", "删除", "", "", -1, -1},

    // settings tab: sweep control (shortcuts Alt+S / Alt+T are set on the
    // buttons, not through mnemonics in the texts)
    {"btn_sweep_start", "QPushButton", "开始", "", "", -1, -1},
    {"btn_sweep_puse", "QPushButton", "暂停", "", "", -1, -1},
    {"btn_sweep_stop", "QPushButton", "停止", "", "", -1, -1},
    {"btn_sweep_export", "QPushButton", "导出参数", "", "", -1, -1},
    {"btn_sweep_import", "QPushButton", "导入参数", "", "", -1, -1},

    // results tab
    {"cbx_sweep_x", "QComboBox", nullptr, "", "", -1, -1},
    {"cbx_sweep_y", "QComboBox", nullptr, "", "", -1, -1},
    {"cbx_sweep_z", "QComboBox", nullptr, "", "", -1, -1},
    {"btn_sweep_draw", "QPushButton", "结果绘制", "", "", -1, -1},

    // tables under the tabs
    {"table_var_info", "QTableWidget", nullptr, "扫描参数信息,可在表格内更新范围及次数等两种参数",
     "", -1, -1},
    {"table_var_sweep", "QTableWidget", nullptr, "历史参数列表", "", -1, -1},

    // ---- End-condition group ------------------------------------------------
    {"chk_end_increase", "QCheckBox", "日新增小于", "", "", 1, -1},
    {"txt_increase_min", "QLineEdit", "5:3", FE_TIP_END_COND, "", -1, 0},
    {"chk_end_wolf", "QCheckBox", "在诊人数小于", "", "", 1, -1},
    {"txt_wolf_min", "QLineEdit", "60", FE_TIP_END_COND, "", -1, 0},
    {"chk_end_dog", "QCheckBox", "潜伏人数小于", "", "", 0, -1},
    {"txt_dog_min", "QLineEdit", "1:3", FE_TIP_END_COND, "", -1, 0},
    {"chk_end_delay", "QCheckBox", "延后天数", "达到条件后是否延迟,推荐延迟移除率的倒数天", "", 0,
     -1},
    {"txt_end_delay", "QLineEdit", "20", "", "", -1, 0},

    // ---- Menus and actions --------------------------------------------------
    {"menu_file", "QMenu", "文件", "", "", -1, -1},
    {"menu_edit", "QMenu", "编辑", "", "", -1, -1},
    {"menu_lan", "QMenu", "语言/language", "", "", -1, -1},
    {"menu_help", "QMenu", "帮助", "", "", -1, -1},
    // The actions get no tooltip of their own; QAction::toolTip() then
    // reports the action text, so that is what the tooltip reads.
    {"action_import", "QAction", "导入…", "导入…", "", -1, -1},
    {"action_export", "QAction", "导出…", "导出…", "", -1, -1},
    {"action_quit", "QAction", "退出", "退出", "", -1, -1},
    {"action_undo", "QAction", "撤销", "撤销", "", -1, -1},
    {"actionChinese", "QAction", "language", "language", "", -1, -1},
    {"actionEnglish", "QAction", "English", "English", "", -1, -1},
    {"actionmannual", "QAction", "使用手册", "使用手册", "", -1, -1},
    {"actionAbout", "QAction", "关于", "关于", "", -1, -1},
};

#undef FE_TIP_REMOVED
#undef FE_TIP_END_COND

inline const char* const tab_order[] = {
    "txt_total",
    "txt_sheep",
    "txt_dog",
    "txt_wolf",
    "txt_lion",
    "txt_die",
    "txt_see",
    "chk_dog_bite",
    "txt_hunt",
    "txt_hunt_day",
    "txt_escape",
    "txt_escape_success",
    "txt_unescape",
    "txt_sheep_again",
    "btn_seir_show",
    "chk_shelf",
    "txt_see_shelf",
    "chk_help_escape",
    "txt_escape_ga",
    "chk_help_escape_success",
    "txt_escape_success_ga",
    "chk_update",
    "chk_normlized",
    "chk_range_choose",
    "chk_date",
    "date_picker",
    "chk_log_y",
    "txt_var_range",
    "txt_var_times",
    "txt_var_interval",
    "txt_con_w",
    "txt_cure_w",
    "txt_die_w",
    "txt_diff_w",
    "txt_sweep_days",
    "chk_sheep",
    "chk_wolf",
    "txt_wolf_2",
    "txt_dog_2",
    "chk_remove",
    "btn_quick_diff",
    "chk_lion",
    "chk_die",
    "chk_lion_target",
    "txt_sheep_2",
    "txt_die_2",
    "txt_lion_2",
    "graphicsView",
    "tabWidget",
    "cbx_var_list",
    "chk_die_target",
    "chk_test",
    "btn_wolf_change",
    "chk_wolf_increased",
    "chk_wolf_imort_increased",
    "txt_total_2",
    "chk_dog",
    "btn_diff_calc",
    "btn_del",
    "btn_add",
    "chk_wolf_target",
    "btn_sweep_start",
    "btn_sweep_puse",
    "btn_sweep_export",
    "btn_sweep_stop",
    "btn_sweep_draw",
    "cbx_sweep_y",
    "cbx_sweep_x",
    "cbx_sweep_z",
    "table_var_info",
    "table_var_sweep",
    "btn_next_day",
    "btn_back",
    "txt_sim_day",
    "btn_stop",
    "btn_reset",
    "btn_export",
    "btn_import",
};
