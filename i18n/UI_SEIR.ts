<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/app/main_window.ui" line="34"/>
        <source>模型与参数</source>
        <translation>Model and parameters</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="52"/>
        <source>点击显示逻辑模型图</source>
        <translation>Click to show the diagram of the model (compartments and transitions).</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="55"/>
        <source>点击切换模型图与数据图</source>
        <translation>Click to switch between the model diagram and the data chart.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="74"/>
        <source>人群参数</source>
        <translation>Population</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="82"/>
        <source>初始</source>
        <translation>Initial</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="92"/>
        <source>如选中,可修改数据,支持&apos;+0.2&apos;,代表每天加0.2人</source>
        <translation>When checked, the current values can be edited during the simulation. Step patterns are supported: &apos;+0.2&apos; adds 0.2 persons per day.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="95"/>
        <source>当前</source>
        <translation>Current</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="105"/>
        <source>显示</source>
        <translation>Show</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="112"/>
        <source>目标</source>
        <translation>Target</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="119"/>
        <source>总人数</source>
        <translation>Total</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="133"/>
        <source>当前存活人数</source>
        <translation>Number of people currently alive.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="146"/>
        <source>是否显示移除人数</source>
        <translation>Show the removed curve R (healed + dead).</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="163"/>
        <source>易感人数(S)</source>
        <translation>Susceptible (S)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="170"/>
        <source>容易被感染的人数</source>
        <translation>Number of people who can still be infected.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="190"/>
        <source>是否显示易感人数</source>
        <translation>Show the susceptible curve (S).</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="200"/>
        <source>实际数据确感人数新增线</source>
        <translation>Show the daily new confirmed cases of the imported observed data.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="210"/>
        <source>潜伏期人数,不知其患病</source>
        <translation>Number of people in the latent period who do not yet know they are infected.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="213"/>
        <source>潜伏人数(E)</source>
        <translation>Exposed (E)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="220"/>
        <source>未发病,具有传染性,无隔离,危险!</source>
        <translation>Not yet ill, but infectious (when latent infectivity is on) and not isolated: dangerous!</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="240"/>
        <source>是否显示潜伏人数</source>
        <translation>Show the exposed curve (E).</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="250"/>
        <source>预测中的确感人数新增线</source>
        <translation>Show the daily new confirmed cases predicted by the model.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="265"/>
        <source>模型内代表确定感染的人数I,里面去除了R(治愈者+死亡者),官方的数据里面是历史累积的确诊人数I&apos;,包含了移除者. 可点击切换显示类型</source>
        <translation>In the model, I is the number of confirmed infectives, excluding the removed R (healed + dead). Official data report the cumulative number of confirmed cases I&apos;, which includes the removed. Click to switch between the two.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="268"/>
        <source>确感人数(I)</source>
        <translation>Infective (I)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="278"/>
        <source>已发病的人,被完全隔离,无传染性</source>
        <translation>People who have fallen ill; they are fully isolated and no longer infectious.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="298"/>
        <source>是否显示感染人数</source>
        <translation>Show the infective curve (I).</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="308"/>
        <source>是否显示导入的感染人数</source>
        <translation>Show the imported (observed) infective counts.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="318"/>
        <location filename="../src/app/main_window.ui" line="328"/>
        <location filename="../src/app/main_window.ui" line="368"/>
        <location filename="../src/app/main_window.ui" line="378"/>
        <source>治愈人数(H)+死亡人数(D)=移除人数(R)</source>
        <translation>Healed (H) + dead (D) = removed (R)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="321"/>
        <source>治愈人数(H)</source>
        <translation>Healed (H)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="348"/>
        <source>是否显示治愈人数</source>
        <translation>Show the healed curve (H).</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="358"/>
        <source>是否显示导入的治愈人数</source>
        <translation>Show the imported (observed) healed counts.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="371"/>
        <source>死亡人数(D)</source>
        <translation>Dead (D)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="398"/>
        <source>是否显示死亡人数</source>
        <translation>Show the dead curve (D).</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="411"/>
        <source>是否显示导入死亡人数</source>
        <translation>Show the imported (observed) death counts.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="437"/>
        <source>选中时仿真时更新图表,速度慢;不选中,仿真完再更新图表,速度快</source>
        <translation>Checked: the chart is updated while the simulation runs (slower). Unchecked: the chart is updated once the simulation has finished (faster).</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="440"/>
        <source>仿真时更新图表</source>
        <translation>Live chart</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="456"/>
        <source>归一化,所有数据除以总人数</source>
        <translation>Normalise: divide all values by the total population.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="459"/>
        <source>纵坐标归一化</source>
        <translation>Normalise y</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="469"/>
        <source>有导入数据时,图表显示范围以仿真数据为主</source>
        <translation>When data have been imported, the chart range follows the simulated data rather than the imported data.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="472"/>
        <source>仿真数据范围</source>
        <translation>Sim. range</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="482"/>
        <source>横坐标日期化</source>
        <translation>Dates on x</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="492"/>
        <source>起始日期</source>
        <translation>Start date: the calendar date of day 0.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="520"/>
        <source>自然传播参数</source>
        <translation>Natural transmission</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="535"/>
        <location filename="../src/app/main_window.ui" line="545"/>
        <source>病毒携带者日均感染人数. 为R0(人均感染数)除以潜伏天数</source>
        <translation>Average number of people infected per day by one carrier of the virus. It equals R0 (people infected per case) divided by the latent period in days.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="538"/>
        <source>感染率(λ)</source>
        <translation>Infection (λ)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="555"/>
        <source>潜伏期是否具有传染性,影响感染率的基数</source>
        <translation>Whether people in the latent period (E) are infectious; this changes the base population on which the infection rate acts.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="558"/>
        <source>潜伏期传染性</source>
        <translation>E infectious</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="582"/>
        <source>功能同参数扫描内的误差计算,根据权重项计算误差</source>
        <translation>Same as the error computation in the parameter sweep: computes the error against the imported data using the weights.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="585"/>
        <source>计算误差</source>
        <translation>Calc. error</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="595"/>
        <source>从潜伏期到发病确认感染,与潜伏期是倒数的关系</source>
        <translation>Rate of passing from the latent period to onset and confirmed infection; it is the reciprocal of the mean latent period.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="598"/>
        <source>发病率(σ)</source>
        <translation>Onset (σ)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="605"/>
        <source>表示潜伏期的人发病被确认患病,发病后被隔离无传染性</source>
        <translation>Rate at which exposed people fall ill and are confirmed as infected; after onset they are isolated and no longer infectious.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="615"/>
        <source>平均潜伏期(天)</source>
        <translation>Latency (days)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="622"/>
        <source>潜伏者经过潜伏期后进入发病,与发病率是倒数的关系</source>
        <translation>Mean number of days an exposed person stays latent before onset; it is the reciprocal of the onset rate (σ).</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="632"/>
        <location filename="../src/app/main_window.ui" line="642"/>
        <source>个体自愈被治愈或者死亡</source>
        <translation>Rate at which infectives are removed: they recover on their own, are cured, or die.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="635"/>
        <source>移除率(γ)</source>
        <translation>Removal (γ)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="652"/>
        <source>自然状态下个体发病后自恢复的占比,加死亡率=1</source>
        <translation>Share of the removed who recover on their own after falling ill, without intervention; healing share + death share = 1.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="655"/>
        <source>移除数自愈率(α)</source>
        <translation>Heal share (α)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="662"/>
        <source>确认感染人群的治愈率,加死亡率=移除率</source>
        <translation>Healing rate of the confirmed infectives; healing rate + death rate = removal rate.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="672"/>
        <location filename="../src/app/main_window.ui" line="682"/>
        <source>表示治愈的人一段时间后失去了抗体成为了易感人群</source>
        <translation>Rate at which healed people lose their antibodies after some time and become susceptible again.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="675"/>
        <source>抗体失效(μ)</source>
        <translation>Immunity loss (μ)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="692"/>
        <source>个体自然状态下发病后的死亡率,加自愈率=1</source>
        <translation>Share of the removed who die after falling ill, without intervention; death share + healing share = 1.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="695"/>
        <source>移除数死亡率(β)</source>
        <translation>Death share (β)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="702"/>
        <source>确认感染人群的日均死亡率,加自愈率=移除率</source>
        <translation>Average daily death rate of the confirmed infectives; death rate + healing rate = removal rate.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="715"/>
        <source>人为干预参数</source>
        <translation>Interventions</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="724"/>
        <source>使能隔离因素,控制接触率</source>
        <translation>Enable isolation to control the contact rate.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="727"/>
        <source>隔离强度(k1)</source>
        <translation>Isolation (k1)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="737"/>
        <source>折扣接触率,越高,导致接触率越低</source>
        <translation>Discount on the contact rate: the higher the value, the lower the contact rate.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="747"/>
        <source>k2医疗的收容能力,作用于移除率上,推荐&gt;1</source>
        <translation>k2: medical admission capacity; it acts on the removal rate. A value &gt; 1 is recommended.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="750"/>
        <source>医疗收容(k2)</source>
        <translation>Admission (k2)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="770"/>
        <source>医疗手段作用于自愈率上,大大提高自愈率</source>
        <translation>Medical treatment acts on the healing share and raises it considerably.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="773"/>
        <source>治愈增益(k3)</source>
        <translation>Cure gain (k3)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="793"/>
        <location filename="../src/app/main_window.ui" line="862"/>
        <source>参数扫描</source>
        <translation>Parameter sweep</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="800"/>
        <source>仅扫描参数,不要求结果,保存在sweep文件夹下面</source>
        <translation>Only sweep the parameters without fitting; the results are saved in the sweep folder.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="803"/>
        <source>仅扫描</source>
        <translation>Scan only</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="819"/>
        <source>发展模拟</source>
        <translation>Course of the epidemic</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="875"/>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="886"/>
        <source>变量选择</source>
        <translation>Variable</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="893"/>
        <source>范围</source>
        <translation>Range</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="903"/>
        <source>次数</source>
        <translation>Count</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="913"/>
        <source>间隔</source>
        <translation>Step</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="933"/>
        <source>扫描间隔,包含首尾,因此至少为2次</source>
        <translation>Number of sweep points; both ends of the range are included, so it is at least 2.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="943"/>
        <source>间隔计算了首尾值,因此次数计算+1</source>
        <translation>Step between sweep points; both end values are included, so the count is the number of steps + 1.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="957"/>
        <source>权重项</source>
        <translation>w</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="967"/>
        <source>确感</source>
        <translation>I&apos;</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="977"/>
        <source>自/治愈</source>
        <translation>H</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="987"/>
        <source>死亡数</source>
        <translation>D</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="997"/>
        <location filename="../src/app/main_window.ui" line="1054"/>
        <source>为了拟合趋势,推荐加入导数项的权重</source>
        <translation>To fit the trend, giving the derivative term a weight is recommended.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1000"/>
        <source>导数</source>
        <translation>d/dt</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1010"/>
        <source>为了控制正负误差的比例,可以实现曲线拟合尽量在数据上面或者下面的效果</source>
        <translation>Controls the ratio between positive and negative errors, so that the fitted curve tends to lie above or below the data.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1013"/>
        <source>正负</source>
        <translation>±</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1023"/>
        <source>根据权重计算与导入数据的误差,天数为下方扫描的天数</source>
        <translation>Compute the weighted error against the imported data over the number of sweep days set below.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1026"/>
        <source>误差计算</source>
        <translation>Calc</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1064"/>
        <source>设置大于1的数,可以实现尽量拟合在数据上面的效果</source>
        <translation>A value greater than 1 makes the fitted curve tend to lie above the data.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1078"/>
        <source>扫描天数</source>
        <translation>Days</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1092"/>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1099"/>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1110"/>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1117"/>
        <source>暂停</source>
        <translation>Hold</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1124"/>
        <location filename="../src/app/main_window.ui" line="1539"/>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1131"/>
        <source>导出参数</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1138"/>
        <source>导入参数</source>
        <translation>Load</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1148"/>
        <source>结果</source>
        <translation>Results</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1160"/>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1183"/>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1206"/>
        <source>z</source>
        <translation>z</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1229"/>
        <source>结果绘制</source>
        <translation>Plot</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1300"/>
        <source>精细拟合</source>
        <translation>Refine</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1300"/>
        <source>在主图上画出容差内各扫描点的确感、治愈、死亡的范围,直到最后观测日之后的天数</source>
        <translation>Draws on the chart the range of confirmed, cured and deaths over the points within the tolerance, up to these days after the last observed day</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1300"/>
        <source>预测区间</source>
        <translation>Forecast band</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1300"/>
        <source>预测区间在最后观测日之后的天数</source>
        <translation>Days of the forecast band after the last observed day</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1300"/>
        <source>天</source>
        <translation>days</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1300"/>
        <source>从扫描的最优点出发连续拟合各扫描变量,结果取三位小数</source>
        <translation>Fits the swept rates continuously from the sweep's best point; the result has three decimals</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1300"/>
        <source>容差%</source>
        <translation>Tol. %</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1300"/>
        <source>误差不超过最优误差的(1+容差/100)倍的扫描点计入区间</source>
        <translation>Scored points whose error is at most (1 + tolerance/100) times the best error count for the intervals</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1300"/>
        <source>数据对各变量的约束:误差在容差内的扫描点的最低值与最高值,≤或≥表示到达扫描范围的边界</source>
        <translation>How firmly the data hold each rate: the lowest and highest value of the points within the tolerance; ≤ or ≥ marks a bound on the edge of the sweep range</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1238"/>
        <source>扫描参数信息,可在表格内更新范围及次数等两种参数</source>
        <translation>Sweep variables; their range and count can be edited in the table.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1245"/>
        <source>历史参数列表</source>
        <translation>History of parameter sets.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1255"/>
        <source>特征标志</source>
        <translation>End-of-outbreak markers</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1270"/>
        <source>日新增小于</source>
        <translation>Daily new ≤</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1280"/>
        <location filename="../src/app/main_window.ui" line="1300"/>
        <location filename="../src/app/main_window.ui" line="1320"/>
        <source>冒号前面的数字代表要求小于的人数,后面的数字代表持续天数,不带则为1</source>
        <translation>The number before the colon is the threshold count; the number after it is how many consecutive days the condition must hold (1 if omitted).</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1290"/>
        <source>在诊人数小于</source>
        <translation>Infective ≤</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1310"/>
        <source>潜伏人数小于</source>
        <translation>Exposed ≤</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1330"/>
        <source>达到条件后是否延迟,推荐延迟移除率的倒数天</source>
        <translation>Whether to keep running for a number of days after the conditions are met; a delay equal to the reciprocal of the removal rate (1/γ days) is recommended.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1333"/>
        <source>延后天数</source>
        <translation>Delay (days)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1353"/>
        <source>功能区</source>
        <translation>Controls</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1421"/>
        <source>推演</source>
        <translation>Run</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1448"/>
        <source>天数</source>
        <translation>Days</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1467"/>
        <source>可回退到N天前的数据</source>
        <translation>Go back to the data of N days earlier.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1470"/>
        <source>回到到几天前,数据不能恢复</source>
        <translation>Return to the state of some days ago; the discarded days cannot be restored.</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1473"/>
        <source>回退</source>
        <translation>Back</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1566"/>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1593"/>
        <source>导出</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1620"/>
        <source>导入</source>
        <translation>Load</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1640"/>
        <source>语言/language</source>
        <translation>Language</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1647"/>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1658"/>
        <source>language</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1663"/>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1668"/>
        <source>使用手册</source>
        <translation>User manual</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1673"/>
        <source>关于</source>
        <translation>About</translation>
    </message>
</context>
</TS>
